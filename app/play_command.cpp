#include "app/play_command.h"

#include <memory>
#include <regex>

#include "app/frontend/run_play.h"

namespace {

// "540x960" into a width and a height; CLI11 reports the error for anything else.
std::string ParseWindowSize(const std::string& text, Frontend::PlayOptions& options) {
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return "expected WIDTHxHEIGHT, e.g. 540x960";
    options.width = std::stoi(match[1].str());
    options.height = std::stoi(match[2].str());
    return "";
}

}  // namespace

void AddPlayCommand(CLI::App& app, const std::string& version, int& exitCode) {
    auto options = std::make_shared<Frontend::PlayOptions>();
    options->version = version;
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (F11: fullscreen)");
    play->add_option_function<std::string>(
            "--window",
            [options](const std::string& text) {
                const std::string error = ParseWindowSize(text, *options);
                if (!error.empty()) throw CLI::ValidationError("--window", error);
            },
            "Window size, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH");
    play->add_flag("--fullscreen", options->fullscreen, "Start in fullscreen");
    play->add_option("--screenshot", options->screenshot,
                     "Draw --frames frames, write the last as a PNG to FILE and exit")
        ->type_name("FILE");
    play->add_option("--frames", options->frames, "Frames to draw before the screenshot")
        ->check(CLI::Range(1, 1000000))
        ->default_val(120);
    play->add_option("--content-dir", options->contentDir, "The game's content folder");
    play->add_option("--scene", options->scene, "The scene template to start")
        ->default_val("scenes/game");
    play->add_option("--data-dir", options->dataDir,
                     "The player's data folder (default $XDG_DATA_HOME/siegeworks)");
    play->callback([options, &exitCode] { exitCode = Frontend::RunPlay(*options); });
}
