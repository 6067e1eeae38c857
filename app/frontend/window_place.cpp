/*
 * Keeps a window's position, size and full-screen state as a small JSON object. Read checks the
 * numbers before it fills a WindowPlace, so a caller gets a complete place or none, and Write
 * passes one line of JSON to the engine's atomic writer.
 */
#include "app/frontend/window_place.h"

#include <nlohmann/json.hpp>

#include "engine/atomic_file.h"
#include "engine/file_read.h"

namespace Frontend {
namespace {

constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;

std::optional<int> Number(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<int64_t>();
    // Checked in 64 bits before the cast to int. The limit is 4 * 16384 = 65536 either way;
    // negative values pass, since a display may lie left of or above the main one.
    if (value < -kMaxSide * 4 || value > kMaxSide * 4) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<WindowPlace> WindowPlaceFile::Read() const {
    const Engine::FileReadResult read = Engine::ReadWholeFile(file_, 4096);
    if (!read.Ok()) return std::nullopt;
    // With exceptions turned off, bad text gives a discarded value, which the object check below
    // turns away.
    const nlohmann::json json = nlohmann::json::parse(read.text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto x = Number(json, "x"), y = Number(json, "y");
    const auto width = Number(json, "width"), height = Number(json, "height");
    if (!x || !y || !width || !height) return std::nullopt;
    const auto inRange = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    if (!inRange(*width) || !inRange(*height)) return std::nullopt;
    const auto fullscreen = json.find("fullscreen");
    WindowPlace place;
    place.position = {*x, *y};
    place.size = {*width, *height};
    // A missing or mistyped flag means windowed; it does not spoil the rest of the place.
    place.fullscreen =
        fullscreen != json.end() && fullscreen->is_boolean() && fullscreen->get<bool>();
    return place;
}

std::optional<std::string> WindowPlaceFile::Write(const WindowPlace& place) const {
    const nlohmann::ordered_json json = {{"x", place.position.x},
                                         {"y", place.position.y},
                                         {"width", place.size.x},
                                         {"height", place.size.y},
                                         {"fullscreen", place.fullscreen}};
    return Engine::WriteFileAtomically(file_, json.dump() + "\n");
}

}  // namespace Frontend
