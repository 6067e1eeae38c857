#pragma once
// Where the game finds its content and keeps the player's data.

#include <filesystem>

namespace Engine {

// SIEGEWORKS_CONTENT_DIR when set, else the content folder of the source tree the game was
// built from.
std::filesystem::path DefaultContentDir();
// $XDG_DATA_HOME/siegeworks, else ~/.local/share/siegeworks.
std::filesystem::path DefaultDataDir();

}  // namespace Engine
