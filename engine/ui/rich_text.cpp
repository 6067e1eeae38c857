/*
 * Turns tagged text into a flat list of styled runs. The parser scans for angle brackets, keeps
 * the open styles on a stack, and stamps the top style on the text, sprites and line breaks it
 * meets. Opening tags push a changed copy and closing tags pop it, so leaving a tag restores
 * whatever applied outside it. Stripping uses the same parser, so plain text and drawn runs agree
 * on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include "engine/number_parse.h"

namespace Engine {
namespace {

struct Style {
    std::optional<glm::vec4> color;
    bool bold = false;
    float sizeScale = 1.0f;
    std::optional<float> size;
};

std::string_view Unquote(std::string_view value) {
    // Both ends must carry the same quote mark, and the length check stops a lone quote from
    // matching itself.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The sprite's name in `sprite="gold" index=0`, `sprite=gold` or `sprite name="gold"`.
std::optional<std::string> SpriteName(std::string_view tag) {
    if (!tag.starts_with("sprite")) return std::nullopt;
    tag.remove_prefix(6);
    if (tag.starts_with(" name="))
        tag.remove_prefix(6);
    else if (tag.starts_with("="))
        tag.remove_prefix(1);
    else
        return std::nullopt;
    size_t end = 0;
    if (!tag.empty() && (tag.front() == '"' || tag.front() == '\'')) {
        end = tag.find(tag.front(), 1);
        // A quoted name with no closing quote is no sprite, so the tag stays as literal text.
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(1, end - 1));
    }
    // An unquoted name ends at the first space, which cuts off attributes such as index=0. With no
    // space, substr takes the rest of the tag.
    end = tag.find(' ');
    return std::string(tag.substr(0, end));
}

class Parser {
public:
    // Meant for one call per parser: the runs are moved out at the end, and the style stack is not
    // reset.
    std::vector<RichTextRun> Run(std::string_view text) {
        size_t at = 0;
        while (at < text.size()) {
            const size_t open = text.find('<', at);
            if (open == std::string_view::npos) {
                Append(text.substr(at));
                break;
            }
            Append(text.substr(at, open - at));
            const size_t close = text.find('>', open);
            // A bracket that never closes makes the rest of the text literal.
            if (close == std::string_view::npos) {
                Append(text.substr(open));
                break;
            }
            const std::string_view tag = text.substr(open + 1, close - open - 1);
            // An unknown tag goes back in with its brackets, in the style of the text around it.
            if (!ApplyTag(tag)) Append(text.substr(open, close - open + 1));
            at = close + 1;
        }
        return std::move(runs_);
    }

private:
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") return Push([](Style& s) { s.bold = true; });
        if (tag == "br") return Emit([](RichTextRun& r) { r.lineBreak = true; });
        // The closing tag's name is not compared with the style it ends: any of the three undoes
        // the latest push.
        if (tag == "/b" || tag == "/color" || tag == "/size") return Pop();
        if (tag.starts_with("color=")) {
            const auto color = ParseHexColor(Unquote(tag.substr(6)));
            if (!color) return false;
            return Push([&](Style& s) { s.color = color; });
        }
        if (tag.starts_with("size=")) {
            std::string_view value = Unquote(tag.substr(5));
            const bool percent = value.ends_with('%');
            if (percent) value.remove_suffix(1);
            const auto number = ParseFloat(value);
            if (!number) return false;
            return Push([&](Style& s) {
                if (percent) {
                    // Percentages multiply when nested, so 50% inside 50% gives 0.25. An absolute
                    // size in force wins over the scale, so it has to shrink too: 50% inside size
                    // 40 gives 20.
                    s.sizeScale *= *number / 100.0f;
                    if (s.size) s.size = *s.size * *number / 100.0f;
                } else {
                    s.size = *number;
                }
            });
        }
        if (auto sprite = SpriteName(tag)) {
            return Emit([&](RichTextRun& r) { r.sprite = std::move(*sprite); });
        }
        return false;
    }

    template <class Change>
    bool Push(Change change) {
        // Copying the whole style lets the inner tag inherit what it does not change, such as bold
        // inside a colour.
        Style next = stack_.back();
        change(next);
        stack_.push_back(next);
        return true;
    }
    bool Pop() {
        // The base style is never popped, because Styled and Push read the top of the stack
        // unconditionally.
        if (stack_.size() > 1) stack_.pop_back();
        return true;  // an unmatched closing tag is dropped, as label renderers do
    }
    template <class Fill>
    bool Emit(Fill fill) {
        // Sprites and breaks take the current style as well, so a sprite can follow the
        // surrounding size and colour.
        RichTextRun run = Styled();
        fill(run);
        runs_.push_back(std::move(run));
        return true;
    }
    void Append(std::string_view text) {
        if (text.empty()) return;
        RichTextRun styled = Styled();
        if (!runs_.empty()) {
            RichTextRun& last = runs_.back();
            // Text in an unchanged style joins the previous run, so a<foo>b comes out as one run
            // although it is appended in three pieces. Sprites and breaks are never extended,
            // which keeps their text empty.
            if (last.sprite.empty() && !last.lineBreak && last.color == styled.color &&
                last.bold == styled.bold && last.sizeScale == styled.sizeScale &&
                last.size == styled.size) {
                last.text += text;
                return;
            }
        }
        styled.text = text;
        runs_.push_back(std::move(styled));
    }
    RichTextRun Styled() const {
        RichTextRun run;
        run.color = stack_.back().color;
        run.bold = stack_.back().bold;
        run.sizeScale = stack_.back().sizeScale;
        run.size = stack_.back().size;
        return run;
    }

    std::vector<Style> stack_{Style{}};
    std::vector<RichTextRun> runs_;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<glm::vec4> ParseHexColor(std::string_view hex) {
    // The exact lengths guarantee that the loop below reads whole pairs of digits.
    if (!hex.starts_with('#') || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    // Starting from ones leaves alpha opaque when only six digits are given.
    glm::vec4 color{1.0f};
    // Seven characters give three channels, nine give four. The pair 80 becomes 128 / 255, about
    // 0.502.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int high = HexDigit(hex[1 + i * 2]);
        const int low = HexDigit(hex[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        color[static_cast<int>(i)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    return Parser().Run(text);
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const RichTextRun& run : ParseRichText(text)) {
        // A break run has no text of its own, so the newline is added here; sprite runs add
        // nothing.
        if (run.lineBreak) plain += '\n';
        plain += run.text;
    }
    return plain;
}

}  // namespace Engine
