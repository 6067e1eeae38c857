/*
 * Turns a sprite name into ImGui draw calls, using a table of recipes that pair a shape with two
 * colours and an optional short text. A draw request is first cut down to its fill amount, then
 * goes one of three ways: a plain rectangle, a known picture or a placeholder. A known picture
 * shows its icon, with a badge if one is named, when an icon set is in use and holds it; otherwise
 * the recipe's shape is painted. Shapes are layered back to front in coordinates relative to a
 * centred square, so the order of the calls decides what stays visible. The recipes are built once
 * with the object, and the only state that drawing changes is the set of names already reported
 * missing.
 */
#include "app/frontend/sprite_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/frontend/fonts.h"
#include "app/frontend/icon_atlas.h"
#include "engine/log.h"

namespace Frontend {
namespace {

constexpr float kPi = 3.14159265f;

// Takes the colour as 0xRRGGBB and scales each byte to 0..1, with alpha given apart. For example
// 0xf0a830 gives 240/255, 168/255 and 48/255, about 0.94, 0.66 and 0.19.
glm::vec4 Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}

// Multiplies the colour channels and keeps alpha, so shades of a see-through colour stay equally
// see-through. The upper limit lets a factor above 1 brighten without leaving the range.
glm::vec4 Shade(glm::vec4 color, float factor) {
    return {std::min(1.0f, color.x * factor), std::min(1.0f, color.y * factor),
            std::min(1.0f, color.z * factor), color.w};
}

// Moves each channel the given part of the way to white, alpha kept: 0.2 lightened by 0.35 becomes
// 0.2 + 0.8 * 0.35 = 0.48. Unlike Shade with a factor above 1, this also brightens a channel that
// is 0.
glm::vec4 Lighten(glm::vec4 color, float amount) {
    return {color.x + (1.0f - color.x) * amount, color.y + (1.0f - color.y) * amount,
            color.z + (1.0f - color.z) * amount, color.w};
}

// The pictures the unit image catalogue and the barrack tables name, per kind: portraits by
// rank (the rim brightens), the upgrade and power-up pictures, and the kind's barrack.
void AddUnitKindRecipes(std::map<std::string, SpriteRecipe, std::less<>>& recipes) {
    // The colours and letters match the "unit_..." entries in BuiltInRecipes. A change to one
    // table has to be made in the other as well, or a kind will look different from picture to
    // picture.
    const struct {
        const char* kind;
        int color;
        const char* letter;
    } kinds[] = {{"infantry", 0x4a7fd6, "I"}, {"archer", 0x3fae5a, "A"}, {"tanker", 0x8a6bd1, "T"},
                 {"cannon", 0x555c66, "C"},   {"hammer", 0xd6813f, "H"}, {"sniper", 0x2f9aa0, "S"}};
    const glm::vec4 white = Rgb(0xffffff);
    for (const auto& k : kinds) {
        const std::string kind = k.kind;
        const glm::vec4 color = Rgb(k.color);
        // The second colour plays two parts: DrawWithIcon uses it for the ring around the disc,
        // while DrawRecipe uses it for the letter, its rim being a darker shade of the fill.
        recipes[kind + "_portrait"] = {ArtShape::Portrait, color, white, k.letter};
        recipes[kind + "_portrait_veteran"] = {ArtShape::Portrait, color, Rgb(0xc0c8d4), k.letter};
        recipes[kind + "_portrait_elite"] = {ArtShape::Portrait, color, Rgb(0xffd84a), k.letter};
        recipes[kind + "_upgrade"] = {ArtShape::Portrait, Lighten(color, 0.35f), white, k.letter};
        recipes[kind + "_power_up"] = {ArtShape::Portrait, Lighten(color, 0.2f), Rgb(0xffd84a),
                                       k.letter};
        // The name is built the other way round here, prefix first, as in "barrack_archer". The
        // walls are the same for all kinds and the roof, which a House paints in the accent,
        // carries the kind's colour.
        recipes["barrack_" + kind] = {ArtShape::House, Rgb(0xb08a5a), color, ""};
    }
    recipes["unit_mystery"] = {ArtShape::Portrait, Rgb(0x5d6470), Rgb(0xa7a7a7), "?"};
    recipes["badge_upgrade"] = {ArtShape::Portrait, Rgb(0x5cc54a), white, "+"};
    recipes["badge_power_up"] = {ArtShape::Portrait, Rgb(0xf0a830), white, "!"};
}

// Builds the whole table by value. In the initializer list the first of two equal names would win,
// because a map ignores later duplicates.
std::map<std::string, SpriteRecipe, std::less<>> BuiltInRecipes() {
    const glm::vec4 gold = Rgb(0xffc93c), goldRim = Rgb(0xc7861a);
    const glm::vec4 ink = Rgb(0x3b2a1a), white = Rgb(0xffffff);
    std::map<std::string, SpriteRecipe, std::less<>> recipes{
        {"gold", {ArtShape::Coin, gold, goldRim, ""}},
        {"coin", {ArtShape::Coin, gold, goldRim, ""}},
        {"gem", {ArtShape::Gem, Rgb(0x53d6ff), Rgb(0x1f7fb8), ""}},
        {"panel", {ArtShape::RoundRect, Rgb(0xf6e7c8), Rgb(0x8a5a2b), ""}},
        {"panel_dark", {ArtShape::RoundRect, Rgb(0x2d3347, 0.92f), Rgb(0x12151f), ""}},
        {"frame", {ArtShape::RoundRect, Rgb(0xffffff, 0.0f), Rgb(0x8a5a2b), ""}},
        {"button", {ArtShape::RoundRect, Rgb(0xf0a830), Rgb(0x9a5b12), ""}},
        {"button_yellow", {ArtShape::RoundRect, Rgb(0xf0a830), Rgb(0x9a5b12), ""}},
        {"button_green", {ArtShape::RoundRect, Rgb(0x5cc54a), Rgb(0x2d7a24), ""}},
        {"button_blue", {ArtShape::RoundRect, Rgb(0x4aa3e8), Rgb(0x22609a), ""}},
        {"button_red", {ArtShape::RoundRect, Rgb(0xe8574a), Rgb(0x9a2a22), ""}},
        {"button_grey", {ArtShape::RoundRect, Rgb(0xa7a7a7), Rgb(0x5d5d5d), ""}},
        {"bar", {ArtShape::RoundRect, Rgb(0x24202a, 0.85f), Rgb(0x0e0c10), ""}},
        {"bar_fill", {ArtShape::RoundRect, Rgb(0x6ee05a), Rgb(0x2e8c25), ""}},
        {"circle", {ArtShape::Circle, white, Rgb(0xffffff, 0.0f), ""}},
        {"ring", {ArtShape::Ring, white, white, ""}},
        {"glow", {ArtShape::Glow, Rgb(0xfff2b0), Rgb(0xfff2b0), ""}},
        {"star", {ArtShape::Star, Rgb(0xffd84a), Rgb(0xc78a12), ""}},
        {"heart", {ArtShape::Heart, Rgb(0xf0506e), Rgb(0xa02040), ""}},
        {"shield", {ArtShape::Shield, Rgb(0x6d8fd6), Rgb(0x2e4a85), ""}},
        {"unit_sign", {ArtShape::Shield, Rgb(0xd6b25a), Rgb(0x6b4a1a), ""}},  // a barrack's kind
        {"sword", {ArtShape::Sword, Rgb(0xdfe6ee), Rgb(0x7a4b22), ""}},
        {"bow", {ArtShape::Bow, Rgb(0xa8682a), Rgb(0xeeeeee), ""}},
        {"lock", {ArtShape::Lock, Rgb(0x9aa3b0), Rgb(0x4b525c), ""}},
        {"close", {ArtShape::Cross, Rgb(0xe8574a), white, ""}},
        {"check", {ArtShape::Check, Rgb(0x5cc54a), white, ""}},
        {"plus", {ArtShape::Plus, Rgb(0x5cc54a), white, ""}},
        {"arrow_up", {ArtShape::ArrowUp, Rgb(0x6ee05a), Rgb(0x2e8c25), ""}},
        {"clock", {ArtShape::Clock, Rgb(0xf4f4f4), ink, ""}},
        {"ad", {ArtShape::Play, Rgb(0x8e5be8), white, ""}},
        {"gift", {ArtShape::Gift, Rgb(0xe8574a), Rgb(0xffd84a), ""}},
        {"hand", {ArtShape::Hand, Rgb(0xffe0c0), Rgb(0x8a5a3b), ""}},
        {"settings", {ArtShape::Gear, Rgb(0xb8c0cc), Rgb(0x5b6370), ""}},
        {"unit_infantry", {ArtShape::Portrait, Rgb(0x4a7fd6), white, "I"}},
        {"unit_archer", {ArtShape::Portrait, Rgb(0x3fae5a), white, "A"}},
        {"unit_tanker", {ArtShape::Portrait, Rgb(0x8a6bd1), white, "T"}},
        {"unit_cannon", {ArtShape::Portrait, Rgb(0x555c66), white, "C"}},
        {"unit_hammer", {ArtShape::Portrait, Rgb(0xd6813f), white, "H"}},
        {"unit_sniper", {ArtShape::Portrait, Rgb(0x2f9aa0), white, "S"}},
        {"building_main", {ArtShape::House, Rgb(0x4a7fd6), Rgb(0xd64a3f), ""}},
        {"building_barrack", {ArtShape::House, Rgb(0xb08a5a), Rgb(0x4a7fd6), ""}},
        {"building_goldmine", {ArtShape::Mine, Rgb(0x7a6a5a), gold, ""}},
        {"slot_empty", {ArtShape::Slot, Rgb(0xffffff, 0.25f), white, ""}},
        {"shadow", {ArtShape::Shadow, Rgb(0x000000, 0.35f), Rgb(0x000000, 0.0f), ""}},
        {"castle", {ArtShape::Castle, Rgb(0x9a8f86), Rgb(0xd64a3f), ""}},
        {"tower", {ArtShape::Tower, Rgb(0x9a8f86), Rgb(0xd64a3f), ""}},
        {"gate", {ArtShape::Gate, Rgb(0x8a7a6a), Rgb(0x5a3a1a), ""}},
        {"banner_win", {ArtShape::Banner, Rgb(0xe8574a), white, "VICTORY"}},
    };
    // Runs after the list and assigns through operator[], so a name given in both places would end
    // up with the recipe from the kinds table.
    AddUnitKindRecipes(recipes);
    return recipes;
}

// Maps shape coordinates to pixels. The unit is half the shorter side, so shapes keep their
// proportions in a rectangle that is not square. For a box from (0, 0) to (100, 60) the centre is
// (50, 30) and R is 30, so At(1, 1) is (80, 60) and At(-1, -1) is (20, 0). Y grows downwards, so
// negative fy is above the centre.
struct Box {
    ImVec2 min, max;
    float W() const { return max.x - min.x; }
    float H() const { return max.y - min.y; }
    float R() const { return std::min(W(), H()) * 0.5f; }
    ImVec2 C() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // a point by fractions of the square centred in the box (-1..1 on each axis)
    ImVec2 At(float fx, float fy) const { return {C().x + fx * R(), C().y + fy * R()}; }
};

// Without anti-aliased fringes: those of neighbouring triangles would show as pale seams at
// large sizes. An outline drawn over the rim smooths the edge.
void FanFill(ImDrawList& list, ImVec2 centre, const ImVec2* points, int count, ImU32 color) {
    // The draw list is shared with whatever is drawn next, so its flags are put back after the
    // fan.
    const ImDrawListFlags kept = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    // The modulo closes the fan: with 10 points the last triangle joins point 9 to point 0. The
    // outline may be concave as long as every edge can be seen from the centre, which is what a
    // star needs.
    for (int i = 0; i < count; ++i) {
        list.AddTriangleFilled(centre, points[i], points[(i + 1) % count], color);
    }
    list.Flags = kept;
}

}  // namespace

// Tints above 1 can push a channel out of range, so each is held to 0..1 before being packed into
// ImGui's 32-bit colour.
ImU32 ToImColor(glm::vec4 color) {
    return ImGui::ColorConvertFloat4ToU32(
        {std::clamp(color.x, 0.0f, 1.0f), std::clamp(color.y, 0.0f, 1.0f),
         std::clamp(color.z, 0.0f, 1.0f), std::clamp(color.w, 0.0f, 1.0f)});
}

// The fonts are kept by reference and must outlive this object. Icons start out unset, so pictures
// are drawn from their shapes until UseIcons is called.
SpriteArt::SpriteArt(const Fonts& fonts)
    : fonts_(fonts), recipes_(BuiltInRecipes()), iconLooks_(InterfaceIconLooks()) {}

// An empty name counts as present because Draw has a picture for it, the plain rectangle. The
// answer concerns the recipes alone and does not depend on an icon set.
bool SpriteArt::Has(std::string_view name) const {
    return name.empty() || recipes_.contains(name);
}

void SpriteArt::Draw(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max,
                     glm::vec4 tint, const ImageFill* fill) {
    // An empty or inverted rectangle and a fully transparent tint end here, so a missing picture
    // that would not be seen is not logged either.
    if (max.x <= min.x || max.y <= min.y || tint.w <= 0.0f) return;
    const float amount = fill ? std::clamp(fill->amount, 0.0f, 1.0f) : 1.0f;
    // A fill of zero shows nothing for all methods. A radial fill therefore jumps from no picture
    // at 0 to a picture almost wholly veiled just above 0.
    if (fill && amount <= 0.0f) return;
    bool clipped = false;
    // The picture is drawn at full size and clipped, not squeezed, so its corners and rim keep
    // their form. The left part stays: from x 100 to 300 with amount 0.25 the clip ends at 150.
    // The last argument intersects the clip with the one already in force, so a parent's clipping
    // still holds.
    if (fill && fill->method == Engine::FillMethod::Horizontal) {
        list.PushClipRect(min, {min.x + (max.x - min.x) * amount, max.y}, true);
        clipped = true;
    } else if (fill && fill->method == Engine::FillMethod::Vertical) {
        // Fills from the bottom up: for y from 0 to 100 and amount 0.3 the visible part starts at
        // 70.
        list.PushClipRect({min.x, max.y - (max.y - min.y) * amount}, max, true);
        clipped = true;
    }
    if (name.empty()) {
        list.AddRectFilled(min, max, ToImColor(tint));
    } else if (const auto found = recipes_.find(name); found != recipes_.end()) {
        DrawPicture(list, name, found->second, min, max, tint);
    } else {
        DrawPlaceholder(list, name, min, max, tint);
    }
    // Each pushed clip has to be popped, or it would go on cutting whatever is drawn into this
    // list afterwards.
    if (clipped) list.PopClipRect();
    if (fill && fill->method == Engine::FillMethod::Radial360 && amount < 1.0f) {
        // the part still to fill is veiled, clockwise from the top
        const Box box{min, max};
        // The centre goes first, so that the wedge spreads from it. At amount 0.25 the arc runs
        // from 0 to 270 degrees, clockwise as y points down, leaving the first quarter after the
        // top clear and veiling the other three.
        list.PathLineTo(box.C());
        list.PathArcTo(box.C(), box.R() * 1.02f, -kPi / 2 + amount * 2 * kPi, 1.5f * kPi, 32);
        list.PathFillConvex(IM_COL32(0, 0, 0, 150));
    }
}

// Chooses between icon and shape. It is also called for badges, so a badge may have an icon and a
// badge of its own; such a chain of names must come to an end, as nothing here limits its depth.
void SpriteArt::DrawPicture(ImDrawList& list, std::string_view name, const SpriteRecipe& recipe,
                            ImVec2 min, ImVec2 max, glm::vec4 tint) const {
    const auto look = iconLooks_.find(name);
    // Both tests come before the look-up, since icons_ may be null and a name may have no look. A
    // cell that was found therefore also proves that look is valid in the lines below.
    const IconCell* cell =
        icons_ && look != iconLooks_.end() ? icons_->Find(look->second.icon) : nullptr;
    // An icon that is named but not in the set falls back to the shape without a message.
    if (!cell) {
        DrawRecipe(list, recipe, min, max, tint);
        return;
    }
    DrawWithIcon(list, recipe, *cell, min, max, tint);
    // A badge name with no recipe is skipped quietly, without a placeholder.
    if (const auto badge = recipes_.find(look->second.badge); badge != recipes_.end()) {
        const Box b{min, max};
        // The badge takes the lower right of the centred square: in a 100 by 100 box it covers 60
        // to 100 on both axes. It is drawn inside the clip set by Draw, so a partial fill cuts it
        // along with the picture.
        DrawPicture(list, badge->first, badge->second, b.At(0.2f, 0.2f), b.At(1.0f, 1.0f), tint);
    }
}

// Needs icons_ to be set, since it is dereferenced here; DrawPicture calls it only after finding a
// cell in that set. The recipe's text is not drawn on this path.
void SpriteArt::DrawWithIcon(ImDrawList& list, const SpriteRecipe& recipe, const IconCell& cell,
                             ImVec2 min, ImVec2 max, glm::vec4 tint) const {
    const Box b{min, max};
    const float r = b.R();
    const glm::vec4 fillColor = recipe.fill * tint;
    // Shapes other than portraits give only their fill colour to the icon, as a lighter and a
    // darker variant. Their accent and outline do not appear.
    if (recipe.shape != ArtShape::Portrait) {
        DrawIconCell(list, *icons_, cell, b.At(-1.0f, -1.0f), b.At(1.0f, 1.0f),
                     ToImColor(Lighten(fillColor, 0.35f)), ToImColor(Shade(fillColor, 0.8f)));
        return;
    }
    // a disc in the kind's colour, ringed in the rank's, the figure standing out in white
    list.AddCircleFilled(b.C(), r, ToImColor(Shade(fillColor, 0.55f)), 48);
    // The stroke is centred on 0.9 r and 0.1 r wide, covering 0.85 r to 0.95 r. The dark disc
    // beneath shows as a thin edge outside it, and the next disc, at 0.84 r, fills the inside
    // almost up to it.
    list.AddCircle(b.C(), r * 0.9f, ToImColor(recipe.accent * tint), 48, r * 0.1f);
    list.AddCircleFilled(b.C(), r * 0.84f, ToImColor(fillColor), 48);
    // A lighter spot above the centre, reaching up to 0.8 r, so it stays within the coloured disc.
    list.AddCircleFilled(b.At(0.0f, -0.3f), r * 0.5f, ToImColor(Lighten(fillColor, 0.15f)), 32);
    // The figure's area is square, 1.28 r on each side, and sits 0.04 r below the centre.
    const ImVec2 lo = b.At(-0.64f, -0.6f), hi = b.At(0.64f, 0.68f);
    const float drop = r * 0.05f;
    const ImU32 shadow = ToImColor({0.0f, 0.0f, 0.0f, 0.35f * tint.w});
    // The shadow is the same cell in translucent black, moved right and down by a twentieth of the
    // radius. It has to be drawn before the figure, which then covers all but its edge.
    DrawIconCell(list, *icons_, cell, {lo.x + drop, lo.y + drop}, {hi.x + drop, hi.y + drop},
                 shadow, shadow);
    DrawIconCell(list, *icons_, cell, lo, hi, ToImColor(glm::vec4(1.0f) * tint),
                 ToImColor(Lighten(fillColor, 0.7f)));
}

// Records each name it reports, which is why neither this method nor Draw is const. The name must
// not be empty, because its length is a divisor below; Draw handles empty names before coming
// here.
void SpriteArt::DrawPlaceholder(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max,
                                glm::vec4 tint) {
    // The set is searched by view, so a string is allocated only the first time a name is missed
    // and not on each frame.
    if (!reportedMissing_.contains(name)) {
        reportedMissing_.emplace(name);
        Engine::Debug::LogWarning("front-end: no picture for sprite \"" + std::string(name) +
                                  "\"; drawn as a placeholder");
    }
    const float alpha = tint.w;
    list.AddRectFilled(min, max, ToImColor({1.0f, 0.0f, 1.0f, alpha}));
    list.AddLine(min, max, ToImColor({0.0f, 0.0f, 0.0f, alpha}), 2.0f);
    list.AddLine({min.x, max.y}, {max.x, min.y}, ToImColor({0.0f, 0.0f, 0.0f, alpha}), 2.0f);
    const std::string_view label = name.substr(0, 16);
    // Fits the text to a quarter of the height or to the width, taking a letter to be about 0.6 of
    // the font size wide. A 100 by 40 box with a 10-character label gives min(10, 16) = 10. Below
    // the floor of 6 the label may run over the edges of a tiny box.
    const float size =
        std::clamp(std::min((max.y - min.y) * 0.25f,
                            (max.x - min.x) * 1.6f / static_cast<float>(label.size())),
                   6.0f, 28.0f);
    ImFont* font = fonts_.Pick(size, true);
    // The huge maximum width and zero wrap width measure the label as one uncut line. The end
    // pointer is passed because the label is a view into the name and need not end in a null
    // character.
    const ImVec2 extent =
        font->CalcTextSizeA(size, 1e6f, 0.0f, label.data(), label.data() + label.size());
    list.AddText(font, size, {(min.x + max.x - extent.x) * 0.5f, (min.y + max.y - extent.y) * 0.5f},
                 ToImColor({1.0f, 1.0f, 1.0f, alpha}), label.data(), label.data() + label.size());
}

// Paints one recipe without icons. Light and dark variants come from the already tinted fill, so
// they follow the tint and its alpha. Most shapes are placed with At and stay in the centred
// square; Rect, RoundRect, Slot, Shadow and Banner stretch over the whole rectangle.
void SpriteArt::DrawRecipe(ImDrawList& list, const SpriteRecipe& recipe, ImVec2 min, ImVec2 max,
                           glm::vec4 tint) const {
    const Box b{min, max};
    const glm::vec4 fillColor = recipe.fill * tint;
    const glm::vec4 accentColor = recipe.accent * tint;
    const ImU32 fill = ToImColor(fillColor);
    const ImU32 accent = ToImColor(accentColor);
    const ImU32 light = ToImColor(Lighten(fillColor, 0.45f));
    const ImU32 dark = ToImColor(Shade(fillColor, 0.7f));
    const float r = b.R();
    // Outlines grow with the picture but never get thinner than 1.5 pixels: r = 10 would give 1.2
    // and is raised, r = 50 gives 6.
    const float line = std::max(1.5f, r * 0.12f);

    switch (recipe.shape) {
        case ArtShape::Rect:
            list.AddRectFilled(min, max, fill);
            break;
        case ArtShape::RoundRect: {
            const float round = std::min(b.W(), b.H()) * 0.22f;
            const float rim = std::clamp(std::min(b.W(), b.H()) * 0.06f, 1.0f, 6.0f);
            list.AddRectFilled(min, max, accent, round);
            // The accent rectangle below shows as the rim, twice as thick at the bottom for a
            // raised look. A 200 by 50 button has a rim of 3, so the fill runs from y 3 to 44 and
            // leaves 6 below it.
            list.AddRectFilled({min.x + rim, min.y + rim}, {max.x - rim, max.y - rim * 2.0f}, fill,
                               round * 0.8f);
            if (fillColor.w > 0.0f) {
                list.AddRectFilled({min.x + rim * 2.0f, min.y + rim * 1.6f},
                                   {max.x - rim * 2.0f, min.y + b.H() * 0.42f}, light,
                                   round * 0.6f);
                // Covers the lower part of the highlight with the fill, giving it a straight lower
                // edge instead of rounded corners. On a 50-pixel height the highlight spans y 4.8
                // to 21, and this strip, from 15 to 22.5, leaves only the part above 15 lit.
                list.AddRectFilled({min.x + rim * 2.0f, min.y + b.H() * 0.3f},
                                   {max.x - rim * 2.0f, min.y + b.H() * 0.45f}, fill);
            }
            break;
        }
        case ArtShape::Circle:
            list.AddCircleFilled(b.C(), r, fill, 40);
            // The stroke is centred half its width inside the disc, so its outer edge falls
            // exactly on r.
            if (accentColor.w > 0.0f) list.AddCircle(b.C(), r - line * 0.5f, accent, 40, line);
            break;
        case ArtShape::Ring:
            list.AddCircle(b.C(), r - line, accent, 40, line * 1.5f);
            break;
        case ArtShape::Glow:
            // Six discs of the same faint colour pile up towards the middle. The rim is covered
            // once, at 18 percent of the fill's alpha, and the centre six times: with an opaque
            // fill that is 1 - 0.82^6, about 70 percent.
            for (int i = 6; i >= 1; --i) {
                const float k = static_cast<float>(i) / 6.0f;
                list.AddCircleFilled(
                    b.C(), r * k,
                    ToImColor({fillColor.x, fillColor.y, fillColor.z, fillColor.w * 0.18f}), 40);
            }
            break;
        case ArtShape::Coin:
            list.AddCircleFilled(b.At(0.0f, 0.08f), r * 0.96f, accent, 40);
            // The face sits higher than the accent disc under it, so more of the accent shows
            // below, like the coin's thickness.
            list.AddCircleFilled(b.At(0.0f, -0.02f), r * 0.94f, fill, 40);
            list.AddCircle(b.At(0.0f, -0.02f), r * 0.66f, accent, 40, std::max(1.0f, r * 0.09f));
            list.AddCircleFilled(b.At(-0.35f, -0.38f), r * 0.17f, light, 20);
            list.AddRectFilled(b.At(-0.1f, -0.35f), b.At(0.1f, 0.3f), accent, r * 0.05f);
            break;
        case ArtShape::Gem: {
            const ImVec2 top = b.At(0, -0.9f), left = b.At(-0.9f, -0.25f),
                         right = b.At(0.9f, -0.25f), bottom = b.At(0, 0.95f);
            list.AddQuadFilled(top, right, bottom, left, fill);
            list.AddTriangleFilled(top, b.At(0.35f, -0.25f), b.At(-0.35f, -0.25f), light);
            list.AddTriangleFilled(b.At(0.35f, -0.25f), right, bottom, dark);
            list.AddQuad(top, right, bottom, left, accent, line * 0.6f);
            break;
        }
        case ArtShape::Star: {
            std::array<ImVec2, 10> points;
            for (int i = 0; i < 10; ++i) {
                // Points are 36 degrees apart, starting at the top, with even ones on the outer
                // radius and odd ones on the inner. The outline is concave, so it needs FanFill
                // instead of ImGui's convex fill.
                const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
                const float radius = (i % 2 == 0 ? 0.95f : 0.42f);
                points[static_cast<size_t>(i)] =
                    b.At(std::cos(angle) * radius, std::sin(angle) * radius + 0.05f);
            }
            // The fan's centre carries the same 0.05 downward shift as the points; the two have to
            // change together.
            FanFill(list, b.At(0, 0.05f), points.data(), 10, fill);
            list.AddPolyline(points.data(), 10, accent, ImDrawFlags_Closed, line * 0.6f);
            break;
        }
        case ArtShape::Heart:
            // The lobes overlap slightly at the middle, 0.48 against an offset of 0.42, and the
            // triangle starts above their lower edges, so no gap opens between the three parts.
            list.AddCircleFilled(b.At(-0.42f, -0.3f), r * 0.48f, fill, 30);
            list.AddCircleFilled(b.At(0.42f, -0.3f), r * 0.48f, fill, 30);
            list.AddTriangleFilled(b.At(-0.88f, -0.15f), b.At(0.88f, -0.15f), b.At(0, 0.9f), fill);
            list.AddCircleFilled(b.At(-0.5f, -0.45f), r * 0.14f, light, 16);
            break;
        case ArtShape::Shield: {
            const std::array<ImVec2, 6> points{b.At(-0.8f, -0.85f), b.At(0.8f, -0.85f),
                                               b.At(0.8f, 0.05f),   b.At(0, 0.95f),
                                               b.At(-0.8f, 0.05f),  b.At(-0.8f, -0.85f)};
            list.AddConvexPolyFilled(points.data(), 5, fill);
            list.AddPolyline(points.data(), 5, accent, ImDrawFlags_Closed, line);
            list.AddLine(b.At(0, -0.7f), b.At(0, 0.7f), light, line);
            break;
        }
        case ArtShape::Sword:
            list.AddLine(b.At(-0.55f, 0.55f), b.At(0.75f, -0.75f), fill, r * 0.22f);
            // The guard runs at a right angle to the blade and crosses it at (-0.375, 0.375). It
            // is painted after the blade, so it lies on top.
            list.AddLine(b.At(-0.6f, 0.15f), b.At(-0.15f, 0.6f), accent, r * 0.16f);
            list.AddLine(b.At(-0.45f, 0.45f), b.At(-0.8f, 0.8f), accent, r * 0.18f);
            break;
        case ArtShape::Bow:
            // The arc opens 75.6 degrees to each side of the rightward direction. Its ends fall
            // near (-0.14, -0.82) and (-0.14, 0.82), close to the ends of the string drawn below.
            list.PathArcTo(b.At(-0.35f, 0), r * 0.85f, -kPi * 0.42f, kPi * 0.42f, 24);
            list.PathStroke(fill, 0, line * 1.4f);
            list.AddLine(b.At(-0.05f, -0.78f), b.At(-0.05f, 0.78f), accent, line * 0.5f);
            list.AddLine(b.At(-0.6f, 0), b.At(0.85f, 0), accent, line * 0.6f);
            break;
        case ArtShape::Lock:
            list.AddCircle(b.At(0, -0.3f), r * 0.42f, accent, 24, line * 1.3f);
            // The body is painted over the ring, hiding its lower part so that only the shackle's
            // arch remains.
            list.AddRectFilled(b.At(-0.7f, -0.2f), b.At(0.7f, 0.85f), fill, r * 0.15f);
            list.AddCircleFilled(b.At(0, 0.25f), r * 0.14f, accent, 12);
            break;
        case ArtShape::Cross:
        case ArtShape::Check:
        case ArtShape::Plus:
            // The three marks share this button. The face is smaller and moved up, so the darker
            // disc shows 0.14 r at the bottom but only 0.02 r at the top.
            list.AddCircleFilled(b.C(), r, ToImColor(Shade(fillColor, 0.7f)), 32);
            list.AddCircleFilled(b.At(0, -0.06f), r * 0.92f, fill, 32);
            if (recipe.shape == ArtShape::Cross) {
                list.AddLine(b.At(-0.4f, -0.4f), b.At(0.4f, 0.4f), accent, r * 0.2f);
                list.AddLine(b.At(0.4f, -0.4f), b.At(-0.4f, 0.4f), accent, r * 0.2f);
            } else if (recipe.shape == ArtShape::Check) {
                const std::array<ImVec2, 3> tick{b.At(-0.45f, 0), b.At(-0.1f, 0.35f),
                                                 b.At(0.5f, -0.35f)};
                list.AddPolyline(tick.data(), 3, accent, 0, r * 0.2f);
            } else {
                list.AddLine(b.At(-0.45f, 0), b.At(0.45f, 0), accent, r * 0.2f);
                list.AddLine(b.At(0, -0.45f), b.At(0, 0.45f), accent, r * 0.2f);
            }
            break;
        case ArtShape::ArrowUp:
            list.AddTriangleFilled(b.At(0, -0.95f), b.At(0.85f, 0), b.At(-0.85f, 0), fill);
            // The shaft starts slightly above the head's base, so no seam is left between them.
            list.AddRectFilled(b.At(-0.38f, -0.02f), b.At(0.38f, 0.9f), fill);
            list.AddTriangle(b.At(0, -0.95f), b.At(0.85f, 0), b.At(-0.85f, 0), accent, line * 0.5f);
            break;
        case ArtShape::Clock:
            list.AddCircleFilled(b.C(), r, fill, 32);
            list.AddCircle(b.C(), r * 0.92f, accent, 32, line);
            list.AddLine(b.C(), b.At(0, -0.6f), accent, line);
            list.AddLine(b.C(), b.At(0.45f, 0.1f), accent, line);
            break;
        case ArtShape::Play:
            list.AddRectFilled(b.At(-0.95f, -0.7f), b.At(0.95f, 0.7f), fill, r * 0.25f);
            list.AddTriangleFilled(b.At(-0.25f, -0.4f), b.At(0.45f, 0), b.At(-0.25f, 0.4f), accent);
            break;
        case ArtShape::Gift:
            list.AddRectFilled(b.At(-0.8f, -0.25f), b.At(0.8f, 0.9f), fill, r * 0.08f);
            // The lid is wider than the box and a little darker, and the ribbon comes after both
            // so that it crosses them unbroken.
            list.AddRectFilled(b.At(-0.9f, -0.5f), b.At(0.9f, -0.2f),
                               ToImColor(Shade(fillColor, 0.85f)), r * 0.08f);
            list.AddRectFilled(b.At(-0.14f, -0.5f), b.At(0.14f, 0.9f), accent);
            list.AddCircle(b.At(-0.3f, -0.68f), r * 0.22f, accent, 16, line);
            list.AddCircle(b.At(0.3f, -0.68f), r * 0.22f, accent, 16, line);
            break;
        case ArtShape::Hand:
            list.AddRectFilled(b.At(-0.15f, -0.95f), b.At(0.2f, 0.1f), fill, r * 0.17f);
            list.AddRectFilled(b.At(-0.55f, -0.1f), b.At(0.65f, 0.9f), fill, r * 0.3f);
            list.AddRect(b.At(-0.55f, -0.1f), b.At(0.65f, 0.9f), accent, r * 0.3f, 0, line * 0.5f);
            break;
        case ArtShape::Gear:
            // Eight thick spokes 45 degrees apart. The disc painted next hides them up to 0.7 r,
            // and what sticks out forms the teeth.
            for (int i = 0; i < 8; ++i) {
                const float angle = static_cast<float>(i) * kPi / 4;
                list.AddLine(b.C(), b.At(std::cos(angle) * 0.95f, std::sin(angle) * 0.95f), fill,
                             r * 0.3f);
            }
            list.AddCircleFilled(b.C(), r * 0.7f, fill, 28);
            list.AddCircleFilled(b.C(), r * 0.3f, accent, 20);
            break;
        case ArtShape::Portrait:
            // Only the disc is drawn here. The kind's letter comes from the recipe's text, after
            // the switch, in the accent colour.
            list.AddCircleFilled(b.C(), r, ToImColor(Shade(fillColor, 0.6f)), 40);
            list.AddCircleFilled(b.C(), r * 0.88f, fill, 40);
            list.AddCircleFilled(b.At(-0.35f, -0.4f), r * 0.16f, light, 16);
            break;
        case ArtShape::House:
            list.AddRectFilled(b.At(-0.7f, -0.15f), b.At(0.7f, 0.9f), fill);
            // The roof's base lies a little below the top of the walls, so the two overlap.
            list.AddTriangleFilled(b.At(-0.9f, -0.1f), b.At(0, -0.9f), b.At(0.9f, -0.1f), accent);
            list.AddRectFilled(b.At(-0.2f, 0.35f), b.At(0.2f, 0.9f), dark, r * 0.1f);
            break;
        case ArtShape::Mine:
            // the mound cut flat at the ground line
            list.PushClipRect(min, b.At(1.0f, 0.9f), true);
            // Unclipped, the disc would reach down to 0.55 + 0.95 = 1.5, far below the ground line
            // at 0.9. The clip is nested in the one Draw may have set, so a partial fill still
            // applies.
            list.AddCircleFilled(b.At(0, 0.55f), r * 0.95f, fill, 32);
            list.PopClipRect();
            list.AddRectFilled(b.At(-0.42f, -0.05f), b.At(0.42f, 0.9f), light);
            list.AddRectFilled(b.At(-0.3f, 0.08f), b.At(0.3f, 0.9f), dark);
            for (const ImVec2 at : {b.At(-0.6f, 0.7f), b.At(0.62f, 0.62f), b.At(0.0f, -0.2f)}) {
                list.AddCircleFilled(at, r * 0.16f, accent, 12);
            }
            break;
        case ArtShape::Castle:
            list.AddRectFilled(b.At(-0.85f, -0.35f), b.At(0.85f, 0.9f), fill);
            for (int i = 0; i < 4; ++i) {
                // The battlements start at -0.85, -0.35, 0.15 and 0.65, each 0.25 wide, and reach
                // slightly into the wall below.
                const float x = -0.85f + static_cast<float>(i) * 0.5f;
                list.AddRectFilled(b.At(x, -0.6f), b.At(x + 0.25f, -0.3f), fill);
            }
            list.AddRectFilled(b.At(-0.25f, 0.3f), b.At(0.25f, 0.9f), dark, r * 0.25f);
            list.AddTriangleFilled(b.At(0, -0.95f), b.At(0.35f, -0.8f), b.At(0, -0.65f), accent);
            break;
        case ArtShape::Tower:
            list.AddRectFilled(b.At(-0.45f, -0.4f), b.At(0.45f, 0.9f), fill);
            list.AddTriangleFilled(b.At(-0.6f, -0.35f), b.At(0, -0.95f), b.At(0.6f, -0.35f),
                                   accent);
            list.AddRectFilled(b.At(-0.12f, -0.1f), b.At(0.12f, 0.2f), dark);
            break;
        case ArtShape::Gate:
            list.AddRectFilled(b.At(-0.9f, -0.6f), b.At(0.9f, 0.9f), fill);
            list.AddRectFilled(b.At(-0.45f, -0.1f), b.At(0.45f, 0.9f), accent);
            // The circle's radius equals half the passage's width and its centre lies on the
            // passage's upper edge, so the two join into a round arch.
            list.AddCircleFilled(b.At(0, -0.1f), r * 0.45f, accent, 24);
            break;
        case ArtShape::Slot:
            list.AddRect(min, max, accent, r * 0.25f, 0, line * 0.6f);
            list.AddRectFilled(min, max, fill, r * 0.25f);
            list.AddLine(b.At(-0.3f, 0), b.At(0.3f, 0), accent, line);
            list.AddLine(b.At(0, -0.3f), b.At(0, 0.3f), accent, line);
            break;
        case ArtShape::Shadow: {
            std::array<ImVec2, 28> points;
            for (size_t i = 0; i < points.size(); ++i) {
                // An ellipse with the half width and half height of the box as its axes: 100 by 40
                // gives 50 and 20. It uses W and H instead of At so that it flattens with the
                // rectangle.
                const float angle = 2 * kPi * static_cast<float>(i) / points.size();
                points[i] = {b.C().x + std::cos(angle) * b.W() * 0.5f,
                             b.C().y + std::sin(angle) * b.H() * 0.5f};
            }
            list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), fill);
            break;
        }
        case ArtShape::Banner:
            list.AddRectFilled({min.x + b.W() * 0.08f, min.y}, {max.x - b.W() * 0.08f, max.y},
                               fill);
            // The darker ends are wider than the band's inset, 12 percent against 8, so they
            // overlap it: on a width of 200 the band starts at 16 and this end reaches 24 at the
            // top.
            list.AddTriangleFilled(min, {min.x + b.W() * 0.12f, min.y}, {min.x, max.y}, dark);
            list.AddTriangleFilled({max.x - b.W() * 0.12f, min.y}, max, {max.x, min.y}, dark);
            break;
    }

    if (!recipe.text.empty()) {
        // The size is bounded by both sides so that a word stays inside: "VICTORY" in a 280 by 80
        // box gives min(44, 64) = 44, and in a 140 by 80 box the width limits it to 32.
        const float size =
            std::min(b.H() * 0.55f, b.W() * 1.6f / static_cast<float>(recipe.text.size()));
        ImFont* font = fonts_.Pick(size, true);
        const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0.0f, recipe.text.c_str());
        ImVec2 at{b.C().x - extent.x * 0.5f, b.C().y - extent.y * 0.5f};
        // The text's shadow goes down first, at a fixed offset of 1.5 pixels whatever the size,
        // and fades with the tint's alpha.
        list.AddText(font, size, {at.x + 1.5f, at.y + 1.5f}, ToImColor({0, 0, 0, 0.45f * tint.w}),
                     recipe.text.c_str());
        list.AddText(font, size, at, accent, recipe.text.c_str());
    }
}

}  // namespace Frontend
