#pragma once
// The options several commands share, defined once so that each means the same everywhere.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

// --content-dir: the game's content folder; empty when not given (then FindContentDir looks).
// withContentAlias adds the older name --content, hidden from --help.
void AddContentDirOption(CLI::App& command, std::filesystem::path& dir,
                         bool withContentAlias = false);
// --data-dir: the player's data folder; defaultText says what is used without it.
void AddDataDirOption(CLI::App& command, std::filesystem::path& dir, std::string_view defaultText);
// --scene: the scene template to start, by name below the content's templates folder.
void AddSceneOption(CLI::App& command, std::string& scene);
// --seed: the seed of the game's shared random generator.
void AddSeedOption(CLI::App& command, uint32_t& seed);
// --consent: how the run's ad SDK answers the consent step: "ask" (the player is asked) or
// "silent" (it never answers); without it only a player's window asks.
void AddConsentOption(CLI::App& command, std::string& consent);
// --verbose: the whole log on standard error too, not only what the user must act on.
CLI::Option* AddVerboseOption(CLI::App& command, bool& verbose);
// Makes the run's consent setting that of --consent (when given), for this process.
void ApplyConsentOption(const std::string& consent);
