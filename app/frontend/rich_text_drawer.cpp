/*
 * Lays out marked-up text in lines and draws it into an ImGui list. DrawRichText feeds the parsed
 * runs to Layout, which cuts them into measured pieces and wraps them; it then trims the line
 * ends, adds up the heights, aligns the block and draws piece by piece. Line widths and heights
 * must be final before the alignment, which is why nothing is drawn during layout. Sizes are in
 * pixels by then.
 */
#include "app/frontend/rich_text_drawer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/frontend/fonts.h"
#include "app/frontend/sprite_art.h"
#include "engine/ui/rich_text.h"

namespace Frontend {
namespace {

struct Piece {
    std::string text;  // empty for a sprite
    std::string sprite;
    // Null for a sprite; the trimming of line ends tells text from sprites by it.
    ImFont* font = nullptr;
    float size = 0.0f;
    glm::vec4 color{1.0f};
    float width = 0.0f;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

constexpr float kLineSpacing = 1.15f;
constexpr float kSpriteScale = 1.1f;  // inline sprites are a little taller than the letters

class Layout {
public:
    Layout(const Fonts& fonts, const TextBlock& block) : fonts_(fonts), block_(block) {
        // There is a line from the start, so `lines_.back()` is valid even before the first run.
        lines_.emplace_back();
    }

    void Add(const Engine::RichTextRun& run) {
        if (run.lineBreak) {
            NewLine();
            return;
        }
        // A run's own size is in canvas units and needs converting, while the block's is already
        // in pixels: 20 at 1.5 pixels per unit is 30, and a scale of 0.5 on a 36 pixel block is
        // 18.
        const float size =
            run.size ? *run.size * block_.pixelsPerUnit : block_.fontSize * run.sizeScale;
        glm::vec4 color = run.color ? *run.color : block_.color;
        color.w *= block_.color.w;
        if (!run.sprite.empty()) {
            // White, so the sprite keeps its own colours and takes only the block's alpha.
            Place({"", run.sprite, nullptr, size, {1, 1, 1, block_.color.w}, size * kSpriteScale});
            return;
        }
        ImFont* font = fonts_.Pick(size, run.bold || block_.bold);
        size_t at = 0;
        const std::string& text = run.text;
        while (at < text.size()) {
            if (text[at] == '\n') {
                NewLine();
                ++at;
                continue;
            }
            // a word with the spaces that follow it
            size_t end = text.find_first_of(" \n", at);
            if (end == std::string::npos) end = text.size();
            while (end < text.size() && text[end] == ' ') ++end;
            // "go to\nit" yields "go ", "to", a new line and "it". A leading space becomes a piece
            // of its own, so each pass moves forward.
            std::string word = text.substr(at, end - at);
            Place({word, "", font, size, color, Measure(font, size, word)});
            at = end;
        }
    }

    std::vector<Line>& Lines() { return lines_; }

private:
    static float Measure(ImFont* font, float size, const std::string& text) {
        // The huge width and the zero wrap width keep ImGui from breaking the text itself.
        return font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str()).x;
    }

    void Place(Piece piece) {
        Line& line = lines_.back();
        const float limit = block_.max.x - block_.min.x;
        // The first piece of a line is placed even when it is too wide, so a long word sticks out
        // instead of leaving an empty line before it. Half a pixel of tolerance absorbs rounding:
        // with a limit of 100, 60 + 40.4 still fits.
        if (block_.wrap && !line.pieces.empty() && line.width + piece.width > limit + 0.5f) {
            NewLine();
        }
        // Fetched again because NewLine may have moved the vector's storage, leaving `line`
        // dangling.
        Line& target = lines_.back();
        target.width += piece.width;
        target.height = std::max(target.height, piece.size * kLineSpacing);
        target.pieces.push_back(std::move(piece));
    }

    void NewLine() {
        // A line with no pieces, as between two breaks, still takes the height of the block's
        // font.
        if (lines_.back().height == 0.0f) lines_.back().height = block_.fontSize * kLineSpacing;
        lines_.emplace_back();
    }

    const Fonts& fonts_;
    const TextBlock& block_;
    std::vector<Line> lines_;
};

void DrawPiece(ImDrawList& list, SpriteArt& art, const Piece& piece, ImVec2 at, float lineHeight,
               bool outline) {
    // This is the top of the text, as AddText expects. Smaller pieces are centred in the line:
    // size 20 in a line of height 46 starts (46 - 23) / 2 = 11.5 lower.
    const float baseline = at.y + (lineHeight - piece.size * kLineSpacing) * 0.5f;
    if (!piece.sprite.empty()) {
        const float side = piece.width;
        const float top = at.y + (lineHeight - side) * 0.5f;
        art.Draw(list, piece.sprite, {at.x + side * 0.04f, top}, {at.x + side * 0.96f, top + side},
                 piece.color);
        return;
    }
    const char* text = piece.text.c_str();
    const ImVec2 position{at.x, baseline};
    if (outline) {
        const ImU32 rim = ToImColor({0.08f, 0.06f, 0.05f, piece.color.w * 0.9f});
        // 6 % of the size, but at least one pixel, so small text keeps a visible rim.
        const float d = std::max(1.0f, piece.size * 0.06f);
        // The rim is the same text drawn five times, shifted, before the letters cover it; the
        // diagonal copy makes it heavier at the lower right.
        for (const ImVec2 offset :
             {ImVec2{-d, 0}, ImVec2{d, 0}, ImVec2{0, -d}, ImVec2{0, d}, ImVec2{d, d}}) {
            list.AddText(piece.font, piece.size, {position.x + offset.x, position.y + offset.y},
                         rim, text);
        }
    }
    list.AddText(piece.font, piece.size, position, ToImColor(piece.color), text);
}

}  // namespace

void DrawRichText(ImDrawList& list, const Fonts& fonts, SpriteArt& art, std::string_view text,
                  const TextBlock& block) {
    if (text.empty() || block.fontSize < 1.0f || block.color.w <= 0.0f) return;
    Layout layout(fonts, block);
    for (const Engine::RichTextRun& run : Engine::ParseRichText(text)) layout.Add(run);
    std::vector<Line>& lines = layout.Lines();
    float total = 0.0f;
    for (Line& line : lines) {
        // trailing spaces take no room at the end of a line
        if (!line.pieces.empty() && line.pieces.back().font) {
            // Only the line's width shrinks, which matters for centred and right-aligned text; the
            // piece itself still holds its spaces.
            Piece& last = line.pieces.back();
            const size_t keep = last.text.find_last_not_of(' ');
            const std::string trimmed =
                keep == std::string::npos ? "" : last.text.substr(0, keep + 1);
            const float trimmedWidth =
                last.font->CalcTextSizeA(last.size, 1e9f, 0.0f, trimmed.c_str()).x;
            line.width -= last.width - trimmedWidth;
        }
        // The last line never went through NewLine, so an empty one gets its height here.
        if (line.height == 0.0f) line.height = block.fontSize * kLineSpacing;
        total += line.height;
    }
    float y = block.min.y;
    const float room = block.max.y - block.min.y;
    if (block.verticalAlignment == Engine::TextVerticalAlignment::Middle)
        y += (room - total) * 0.5f;
    if (block.verticalAlignment == Engine::TextVerticalAlignment::Bottom) y += room - total;
    for (const Line& line : lines) {
        float x = block.min.x;
        const float width = block.max.x - block.min.x;
        if (block.alignment == Engine::TextAlignment::Center) x += (width - line.width) * 0.5f;
        if (block.alignment == Engine::TextAlignment::Right) x += width - line.width;
        for (const Piece& piece : line.pieces) {
            DrawPiece(list, art, piece, {x, y}, line.height, block.outline);
            x += piece.width;
        }
        y += line.height;
    }
}

}  // namespace Frontend
