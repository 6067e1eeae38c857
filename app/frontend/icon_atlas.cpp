/*
 * Loads the icon image and its index, and draws single icons from the resulting texture. Reading
 * and parsing need no OpenGL: they yield plain pixels and a map from names to texture coordinates,
 * or an error text. Only the last step of loading uploads the pixels and puts the texture handle
 * into the icon set, which drawing then relies on.
 */
#include "app/frontend/icon_atlas.h"

#include <cstdint>
#include <memory>

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/file_read.h"
#include "engine/log.h"

namespace Frontend {
namespace {

struct FreeImage {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using Pixels = std::unique_ptr<stbi_uc, FreeImage>;

// Returns the owner of a new texture. The bindings are reset to 0 at the end, but the unpack
// alignment stays at 1 for later uploads.
GlTexture Upload(const stbi_uc* rgba, int width, int height) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // mipmaps keep small icons smooth; the cells are drawn far smaller than they are stored
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at the image's outer edge from blending in pixels of the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return GlTexture(name);
}

}  // namespace

// The pointer refers into the map, so it must not outlive the set; an unknown name gives null.
const IconCell* IconSet::Find(std::string_view name) const {
    const auto found = cells.find(name);
    return found == cells.end() ? nullptr : &found->second;
}

std::optional<IconSet> ParseIconIndex(std::string_view json, int imageWidth, int imageHeight,
                                      std::string& error) {
    // With exceptions switched off, malformed text gives a discarded value, which fails the
    // is_object test below. That test has to come first, since value() throws on anything but an
    // object.
    const nlohmann::json index = nlohmann::json::parse(json, nullptr, false);
    if (!index.is_object() || !index.value("cell", nlohmann::json()).is_number_integer() ||
        !index.value("columns", nlohmann::json()).is_number_integer() ||
        !index.value("icons", nlohmann::json()).is_array()) {
        error = "the index needs \"cell\", \"columns\" and \"icons\"";
        return std::nullopt;
    }
    const int cell = index["cell"].get<int>();
    const int columns = index["columns"].get<int>();
    if (cell <= 0 || columns <= 0 || imageWidth <= 0 || imageHeight <= 0) {
        error = "the cell size and column count must be positive";
        return std::nullopt;
    }
    IconSet set;
    int at = 0;
    for (const nlohmann::json& icon : index["icons"]) {
        if (!icon.is_object() || !icon.value("name", nlohmann::json()).is_string()) {
            error = "icon " + std::to_string(at) + " has no \"name\"";
            return std::nullopt;
        }
        // Cells fill the image row by row from the top left. With 64-pixel cells in 8 columns,
        // icon 10 sits in column 2 of row 1, so x is 128 and y is 64.
        const int x = (at % columns) * cell, y = (at / columns) * cell;
        if (x + cell > imageWidth || y + cell > imageHeight) {
            error = "icon \"" + icon["name"].get<std::string>() + "\" lies outside the image";
            return std::nullopt;
        }
        const float w = static_cast<float>(imageWidth), h = static_cast<float>(imageHeight);
        // Stored as fractions of the image size, as texture coordinates. A name listed twice keeps
        // its last cell.
        set.cells[icon["name"].get<std::string>()] = {
            {static_cast<float>(x) / w, static_cast<float>(y) / h},
            {static_cast<float>(x + cell) / w, static_cast<float>(y + cell) / h}};
        ++at;
    }
    return set;
}

void DrawIconCell(ImDrawList& list, const IconSet& icons, const IconCell& cell, ImVec2 min,
                  ImVec2 max, ImU32 top, ImU32 bottom) {
    list.PushTextureID(icons.texture);
    list.PrimReserve(6, 4);
    // Read after PrimReserve, which may restart the vertex numbering, and before the vertex
    // writes, which advance it.
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    // Two triangles share the diagonal from corner 0 to corner 2; the corners are written
    // clockwise on screen, from the top left.
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        list.PrimWriteIdx(static_cast<ImDrawIdx>(first + corner));
    }
    list.PrimWriteVtx(min, cell.uv0, top);
    list.PrimWriteVtx({max.x, min.y}, {cell.uv1.x, cell.uv0.y}, top);
    list.PrimWriteVtx(max, cell.uv1, bottom);
    list.PrimWriteVtx({min.x, max.y}, {cell.uv0.x, cell.uv1.y}, bottom);
    list.PopTextureID();
}

std::optional<IconImage> ReadIconAtlas(const std::filesystem::path& contentDir,
                                       std::string& error) {
    const std::filesystem::path imageFile = contentDir / "art" / "icons.png";
    const std::filesystem::path indexFile = contentDir / "art" / "icons.json";
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image expand every picture to RGBA, whatever channel count the file
    // has.
    const Pixels pixels(stbi_load(imageFile.string().c_str(), &width, &height, &channels, 4));
    if (!pixels) {
        error = imageFile.string() + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    const Engine::FileReadResult index = Engine::ReadWholeFile(indexFile);
    if (!index.Ok()) {
        error = indexFile.string() + ": " + index.error;
        return std::nullopt;
    }
    std::optional<IconSet> icons = ParseIconIndex(index.text, width, height, error);
    if (!icons) {
        error = indexFile.string() + ": " + error;
        return std::nullopt;
    }
    // Widened before multiplying, so the product is not computed in int. The pixels are then
    // copied into the vector, and the decoder's buffer is freed on return.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return IconImage{{pixels.get(), pixels.get() + bytes}, width, height, std::move(*icons)};
}

IconAtlas IconAtlas::Load(const std::filesystem::path& contentDir) {
    IconAtlas atlas;
    std::string error;
    std::optional<IconImage> image = ReadIconAtlas(contentDir, error);
    if (!image) {
        Engine::Debug::LogWarning("front-end: icons not loaded (" + error +
                                  "); pictures are drawn without them");
        return atlas;
    }
    atlas.texture_ = Upload(image->rgba.data(), image->width, image->height);
    atlas.icons_ = std::move(image->icons);
    // Set after the move above, which replaces the whole icon set along with its texture field.
    // The handle does not own the texture; texture_ does, so the two must stay together.
    atlas.icons_.texture =
        reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlas.texture_.Get()));
    return atlas;
}

}  // namespace Frontend
