/*
 * Resolves the content folder by trying candidates in a fixed order and naming the ones that
 * failed. FindContentDir gathers the facts of the process into a ContentSearch, and
 * LookUpContentDir decides from that struct and the folders on disk without reading the
 * environment itself. DefaultDataDir stands apart: it only builds a path and neither checks nor
 * creates it.
 */
#include "engine/paths.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

namespace Engine {
namespace {

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& dir) {
    if (dir.empty()) return false;
    // Compares the text of the paths, not the disk: /build/bin/game against /build gives bin/game,
    // while /other/game gives ../other/game and counts as outside.
    const std::filesystem::path relative = file.lexically_relative(dir);
    return !relative.empty() && *relative.begin() != "..";
}

bool IsFolder(const std::filesystem::path& dir) {
    std::error_code error;
    // The overload with an error code returns false for an unreadable path instead of throwing.
    return std::filesystem::is_directory(dir, error);
}

ContentLookup Chosen(const std::filesystem::path& dir, std::string_view source) {
    if (IsFolder(dir)) return {dir, ""};
    return {{}, fmt::format("no content folder at {} ({})", dir.string(), source)};
}

}  // namespace

ContentLookup LookUpContentDir(const ContentSearch& search) {
    if (!search.chosen.empty()) return Chosen(search.chosen, "--content-dir");
    if (!search.environment.empty()) return Chosen(search.environment, "$SIEGEWORKS_CONTENT_DIR");

    // With the default, /usr/bin/game looks in /usr/share/siegeworks/content.
    const std::filesystem::path installed =
        (search.executable.parent_path() / search.installedContent).lexically_normal();
    if (IsFolder(installed)) return {installed, ""};
    std::string looked = installed.string();
    if (IsInside(search.executable, search.buildDir)) {
        const std::filesystem::path source = search.sourceDir / "content";
        if (IsFolder(source)) return {source, ""};
        looked += " and " + source.string();
    }
    return {{},
            fmt::format("no content folder: looked in {}; give --content-dir or set "
                        "SIEGEWORKS_CONTENT_DIR",
                        looked)};
}

ContentLookup FindContentDir(const std::filesystem::path& chosen) {
    ContentSearch search;
    search.chosen = chosen;
    if (const char* dir = std::getenv("SIEGEWORKS_CONTENT_DIR"); dir && *dir) {
        search.environment = dir;
    }
    std::error_code error;
    search.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // /proc/self/exe gives a path with its links resolved, so the build folder is resolved too;
    // otherwise the text comparison in IsInside could miss.
    search.buildDir = std::filesystem::weakly_canonical(SIEGEWORKS_BUILD_DIR, error);
    search.sourceDir = SIEGEWORKS_SOURCE_DIR;
    search.installedContent = SIEGEWORKS_INSTALLED_CONTENT;
    return LookUpContentDir(search);
}

std::filesystem::path DefaultContentDir() {
    return FindContentDir().dir;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "siegeworks";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/siegeworks";
}

}  // namespace Engine
