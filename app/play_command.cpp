/*
 * Declares the play subcommand and turns its arguments into the options the window runs with.
 * Parsing fills one shared options object, and the window size is checked as it is read. Once the
 * command line has been accepted, the callback runs the game with those options and stores its
 * exit status for the caller.
 */
#include "app/play_command.h"

#include <memory>
#include <string_view>

#include "app/command_options.h"
#include "app/frontend/run_play.h"
#include "engine/number_parse.h"

namespace {

// Both limits are included: 100 and 16384 pass, 99 does not. The value is written even when the
// answer is false, 0 for text that is no number, so callers must go by the result.
bool ParseDimension(std::string_view text, int& value) {
    const std::optional<int> parsed = Engine::ParseInt(text);
    value = parsed.value_or(0);
    return parsed && value >= 100 && value <= 16384;
}

// "540x960" into a width and a height; empty when it is one, else what is wrong.
std::string ParseWindowSize(std::string_view text, Frontend::PlayOptions& options) {
    // For "540x960" the cross is at 3, which leaves "540" and "960". The options are changed only
    // after both sides pass, so a refused size leaves them as they were.
    const size_t cross = text.find('x');
    int width = 0, height = 0;
    if (cross == std::string_view::npos || !ParseDimension(text.substr(0, cross), width) ||
        !ParseDimension(text.substr(cross + 1), height)) {
        return "expected WIDTHxHEIGHT, each 100 to 16384, e.g. 540x960";
    }
    options.width = width;
    options.height = height;
    options.isSizeGiven = true;
    return "";
}

}  // namespace

// This returns before the command line is parsed, while the options and flags write into the
// object by reference. The callbacks hold copies of the shared pointer, which keep that object
// alive as long as the app. exitCode is held by reference and must outlive the parse.
void AddPlayCommand(CLI::App& app, const std::string& version, int& exitCode) {
    auto options = std::make_shared<Frontend::PlayOptions>();
    options->version = version;
    CLI::App* play = app.add_subcommand(
        "play", "Play the game in a window (F11: fullscreen, P: pause, Escape: settings)");
    play->add_option_function<std::string>(
            "--window",
            [options](const std::string& text) {
                const std::string error = ParseWindowSize(text, *options);
                // Thrown inside the parse, so CLI11 reports it like its own argument errors and
                // the play callback does not run.
                if (!error.empty()) throw CLI::ValidationError("--window", error);
            },
            "Window size, WIDTHxHEIGHT (default: as the player's window was left, else "
            "540x960)")
        ->type_name("WxH");
    play->add_flag("--fullscreen", options->fullscreen, "Start in fullscreen");
    CLI::Option* screenshot =
        play->add_option("--screenshot", options->screenshot,
                         "Draw --frames frames, write the last as a PNG to FILE and exit")
            ->type_name("FILE");
    // Giving --frames without --screenshot is refused; the default of 120 applies when only the
    // screenshot is asked for.
    play->add_option("--frames", options->frames, "Frames to draw before the screenshot")
        ->check(CLI::Range(1, 1000000))
        ->default_val(120)
        ->needs(screenshot);
    play->add_option("--script", options->script,
                     "Run this script (as sim --script takes) in the window at fixed 60 fps "
                     "steps; its `screenshot FILE` lines write the frame drawn. Without "
                     "--data-dir it plays on a fresh temporary data folder")
        ->type_name("FILE")
        ->check(CLI::ExistingFile)
        ->excludes(screenshot);
    AddVerboseOption(*play, options->verbose);
    AddConsentOption(*play, options->consent);
    AddContentDirOption(*play, options->contentDir);
    AddSceneOption(*play, options->scene);
    AddDataDirOption(*play, options->dataDir,
                     "$XDG_DATA_HOME/siegeworks, else ~/.local/share/siegeworks");
    play->callback([options, &exitCode] { exitCode = Frontend::RunPlay(*options); });
}
