#pragma once
// The interface's icons: one PNG of square cells and an index naming them (content/art, made by
// scripts/make_icon_atlas.py). A cell is white inside a dark rim, its alpha the rimmed shape, so
// a tint colours the inside and keeps the rim. Only the window loads it; headless runs never do.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "app/frontend/gl_objects.h"

namespace Frontend {

struct IconCell {
    ImVec2 uv0, uv1;
};

struct IconSet {
    ImTextureID texture{};
    std::map<std::string, IconCell, std::less<>> cells;

    const IconCell* Find(std::string_view name) const;
};

// The cells the index names in an image of that size; nullopt with the reason when the index is
// malformed or names a cell outside the image.
std::optional<IconSet> ParseIconIndex(std::string_view json, int imageWidth, int imageHeight,
                                      std::string& error);

struct IconImage {
    std::vector<unsigned char> rgba;  // rows top down
    int width = 0, height = 0;
    IconSet icons;  // no texture yet
};

// content/art/icons.png and its index, decoded; nullopt with the reason when either is missing
// or unreadable.
std::optional<IconImage> ReadIconAtlas(const std::filesystem::path& contentDir, std::string& error);

// The cell stretched over min..max, its tint running from `top` to `bottom`.
void DrawIconCell(ImDrawList& list, const IconSet& icons, const IconCell& cell, ImVec2 min,
                  ImVec2 max, ImU32 top, ImU32 bottom);

class IconAtlas {
public:
    // Needs a current GL context. A missing or broken atlas is logged and leaves the set
    // empty: the pictures are then drawn without icons.
    static IconAtlas Load(const std::filesystem::path& contentDir);

    const IconSet& Icons() const { return icons_; }

private:
    GlTexture texture_;
    IconSet icons_;
};

}  // namespace Frontend
