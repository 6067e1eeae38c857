#pragma once
// Pictures named by sprite names, drawn from shapes, colours and short text; no image files.
// The tint multiplies the picture's colours, as an image's colour does. An empty name is a
// plain rectangle in the tint. A name with no picture is drawn as a magenta placeholder with
// its name, and logged once. With the icon set in use, unit kinds, buildings, gold and the
// popups' pictures show their icon; without it, their shapes and letters.
//
// Names: "gold", "coin" (coin icons), "gem", "panel", "panel_dark", "frame", "button",
// "button_green", "button_blue", "button_red", "button_yellow", "button_grey", "bar",
// "bar_fill", "circle", "ring", "glow", "star", "heart", "shield", "sword", "bow", "lock",
// "close", "check", "plus", "arrow_up", "clock", "ad", "gift", "hand", "settings",
// "unit_infantry", "unit_archer", "unit_tanker", "unit_cannon", "unit_hammer", "unit_sniper",
// "building_main", "building_barrack", "building_goldmine", "slot_empty", "shadow",
// "castle", "tower", "gate", "banner_win", "badge_upgrade", "badge_power_up".

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <imgui.h>
#include <glm/vec4.hpp>

#include "engine/ui/image.h"

namespace Frontend {

class Fonts;
struct IconCell;
struct IconSet;

enum class ArtShape {
    Rect,
    RoundRect,
    Circle,
    Ring,
    Glow,
    Coin,
    Gem,
    Star,
    Heart,
    Shield,
    Sword,
    Bow,
    Lock,
    Cross,
    Check,
    Plus,
    ArrowUp,
    Clock,
    Play,
    Gift,
    Hand,
    Gear,
    Portrait,
    House,
    Mine,  // a rock mound, a timbered entrance and nuggets of the accent colour
    Castle,
    Tower,
    Gate,
    Slot,
    Shadow,
    Banner
};

struct SpriteRecipe {
    ArtShape shape = ArtShape::Rect;
    glm::vec4 fill{1.0f};
    glm::vec4 accent{0.0f, 0.0f, 0.0f, 1.0f};  // rim, detail or the glyph's colour
    std::string text;                          // a short glyph or word drawn on top
};

// A picture's icon: the cell shown on the recipe's colours instead of its detail and text, and
// another picture drawn small in the lower right corner.
struct IconLook {
    std::string icon;
    std::string badge;
};

struct ImageFill {
    Engine::FillMethod method = Engine::FillMethod::Horizontal;
    float amount = 1.0f;
};

class SpriteArt {
public:
    explicit SpriteArt(const Fonts& fonts);

    // The set must outlive its use; null draws without icons.
    void UseIcons(const IconSet* icons) { icons_ = icons; }
    bool Has(std::string_view name) const;
    // min/max in ImGui pixels (origin top left). A fill, when given, shows that part only.
    void Draw(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, glm::vec4 tint,
              const ImageFill* fill = nullptr);

private:
    void DrawRecipe(ImDrawList& list, const SpriteRecipe& recipe, ImVec2 min, ImVec2 max,
                    glm::vec4 tint) const;
    void DrawPicture(ImDrawList& list, std::string_view name, const SpriteRecipe& recipe,
                     ImVec2 min, ImVec2 max, glm::vec4 tint) const;
    void DrawWithIcon(ImDrawList& list, const SpriteRecipe& recipe, const IconCell& cell,
                      ImVec2 min, ImVec2 max, glm::vec4 tint) const;
    void DrawPlaceholder(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max,
                         glm::vec4 tint);

    const Fonts& fonts_;
    const IconSet* icons_ = nullptr;
    // ordered with a transparent compare: a frame's look-ups by string_view allocate nothing
    std::map<std::string, SpriteRecipe, std::less<>> recipes_;
    std::map<std::string, IconLook, std::less<>> iconLooks_;
    std::set<std::string, std::less<>> reportedMissing_;
};

ImU32 ToImColor(glm::vec4 color);

// Which pictures show which icon (icon_looks.cpp).
std::map<std::string, IconLook, std::less<>> InterfaceIconLooks();

}  // namespace Frontend
