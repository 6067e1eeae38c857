#pragma once
// The developer panel in a headless script, driven as a tester drives it in the window:
//   cheat type TEXT                  into the code prompt (checked at the next frame)
//   cheat search TEXT                the panel's search field
//   cheat press "ENTRY" [INPUT...]   an entry the panel shows, with its inputs as typed
//   cheat choose "ENTRY" "OPTION"    an option of a drop-down entry
//   cheat open "ENTRY"               opens or closes a drop-down's list, as its button does
//   cheat close                      the panel or the prompt
// Double quotes group words. Each fails unless the panel (or, for type, the prompt) is shown,
// so a script opens it only as a tester does: corner taps and the day's code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class CheatVerb { Type, Search, Press, Choose, Open, Close };

struct CheatCommand {
    CheatVerb verb = CheatVerb::Close;
    std::string text;               // Type, Search: the text; Press, Choose, Open: the entry
    std::vector<std::string> args;  // Press: the inputs; Choose: the option
};

// The text after "cheat"; false with error set for a bad command.
bool ParseCheatCommand(std::string_view rest, CheatCommand& command, std::string& error);
// On the running scene's panel; the error says why it cannot be done.
std::optional<std::string> RunCheatCommand(const CheatCommand& command);
