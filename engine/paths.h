#pragma once
// Where the game finds its content and keeps the player's data.

#include <filesystem>
#include <string>

namespace Engine {

// The places the content may be, in the order they are tried.
struct ContentSearch {
    std::filesystem::path chosen;       // --content-dir; empty: not given
    std::filesystem::path environment;  // $SIEGEWORKS_CONTENT_DIR; empty: not set
    std::filesystem::path executable;   // the running program's own file
    // where an installed game keeps its content, relative to the executable's folder
    std::filesystem::path installedContent = "../share/siegeworks/content";
    std::filesystem::path buildDir;   // the build tree it was built in
    std::filesystem::path sourceDir;  // the source tree it was built from
};

struct ContentLookup {
    std::filesystem::path dir;  // empty when there is none; then error says where it looked
    std::string error;
};

// A chosen or environment folder is used or reported, never passed over. Else the first that
// exists of the installed content beside the executable and, only for a program inside
// buildDir, sourceDir/content.
ContentLookup LookUpContentDir(const ContentSearch& search);
// LookUpContentDir for this process: its environment, /proc/self/exe and the trees it was built
// in.
ContentLookup FindContentDir(const std::filesystem::path& chosen = {});
// FindContentDir's folder without a choice; empty when there is none.
std::filesystem::path DefaultContentDir();
// $XDG_DATA_HOME/siegeworks, else ~/.local/share/siegeworks.
std::filesystem::path DefaultDataDir();

}  // namespace Engine
