#pragma once
// Where a player's window was and how large, kept between runs in window.json in the data
// folder. Reading answers nothing for a missing or damaged file, so the window opens as new.

#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace Frontend {

struct WindowPlace {
    glm::ivec2 position{0, 0};  // the top-left corner, in the desktop's units
    glm::ivec2 size{540, 960};
    bool fullscreen = false;
};

class WindowPlaceFile {
public:
    static constexpr std::string_view kFileName = "window.json";

    explicit WindowPlaceFile(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {}

    // Nullopt when there is none, or it is not one (sizes 100 to 16384).
    std::optional<WindowPlace> Read() const;
    // Empty when written, else what went wrong; written whole or not at all.
    std::optional<std::string> Write(const WindowPlace& place) const;

private:
    std::filesystem::path file_;
};

}  // namespace Frontend
