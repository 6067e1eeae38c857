#pragma once
// `siegeworks play`: the game in a window, on the real clocks.

#include <filesystem>
#include <string>

namespace Frontend {

struct PlayOptions {
    int width = 540;  // window size in SDL's units
    int height = 960;
    bool isSizeGiven = false;  // --window: else a player's window opens as it was left
    bool fullscreen = false;
    std::filesystem::path contentDir;  // empty: the folder Engine::FindContentDir finds
    std::string scene = "scenes/game";
    std::filesystem::path dataDir;  // empty: the default data folder
    std::string version = "0.0.0";
    // With a file: draw `frames` frames, write the last one as a PNG and exit.
    std::filesystem::path screenshot;
    int frames = 120;
    // With a file: run that headless script in the window at fixed 60 fps steps, drawing each;
    // its `screenshot FILE` lines write the frame drawn.
    std::filesystem::path script;
    bool verbose = false;  // the whole log on the terminal
    std::string consent;   // --consent: "ask" or "silent"; empty: a player's game asks, runs
                           // with a script or a screenshot (developers') need no asking
};

// The process's exit status: 0 when the player closed the window or the screenshot was written.
int RunPlay(const PlayOptions& options);

}  // namespace Frontend
