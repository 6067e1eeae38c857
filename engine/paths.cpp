#include "engine/paths.h"

#include <cstdlib>

namespace Engine {

std::filesystem::path DefaultContentDir() {
    if (const char* dir = std::getenv("SIEGEWORKS_CONTENT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(SIEGEWORKS_SOURCE_DIR) / "content";
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "siegeworks";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/siegeworks";
}

}  // namespace Engine
