/*
 * Turns a script's cheat line into a call on the developer panel in two stages. ParseCheatCommand
 * splits the text and checks only the verb and the number of words, so it needs no scene;
 * RunCheatCommand then checks what the panel shows and passes the command on. Entries are looked
 * up in the panel's searched list, so an earlier search decides which entries press, choose and
 * open can reach. Failures come back as texts.
 */
#include "app/script_cheat.h"

#include <fmt/format.h>

#include "devtools/cheat_code.h"

namespace {

using VarnelModules::CheatCode;
using State = CheatCode::ShowCheatCodeState;

// Words split at blanks, a pair of double quotes keeping blanks inside one word.
bool SplitQuoted(std::string_view text, std::vector<std::string>& words, std::string& error) {
    // The position moves past one word each round: press "Add Gold" 50 gives press, Add Gold and
    // 50. A quote groups only at the start of a word, and an empty pair gives an empty word.
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        // Trailing blanks end here; without the break the next line would read past the end of the
        // text.
        if (at == text.size()) break;
        if (text[at] == '"') {
            const size_t end = text.find('"', at + 1);
            if (end == std::string_view::npos) {
                error = "a double quote is not closed";
                return false;
            }
            words.emplace_back(text.substr(at + 1, end - at - 1));
            // No blank is asked for after the closing quote, so "a"b gives two words, a and b.
            at = end + 1;
            continue;
        }
        const size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
        words.emplace_back(text.substr(start, at - start));
    }
    return true;
}

std::string Usage() {
    return "cheat takes type TEXT, search TEXT, press \"ENTRY\" [INPUT...], choose \"ENTRY\" "
           "\"OPTION\", open \"ENTRY\" or close";
}

// The text must match the whole button text, case included, and the first of several equal entries
// is taken. The error is written only when nothing matches, and it names the search, since that
// may be what hides the entry.
CheatCode::CheatCodeParam* ShownEntry(CheatCode& cheat, const std::string& text,
                                      std::string& error) {
    for (CheatCode::CheatCodeParam* entry : cheat.SearchedEntries()) {
        if (entry->buttonText == text) return entry;
    }
    error = cheat.SearchText().empty()
                ? fmt::format("the panel shows no entry \"{}\"", text)
                : fmt::format("the panel shows no entry \"{}\" under the search \"{}\"", text,
                              cheat.SearchText());
    return nullptr;
}

std::optional<std::string> Press(CheatCode& cheat, const CheatCommand& command) {
    std::string error;
    CheatCode::CheatCodeParam* entry = ShownEntry(cheat, command.text, error);
    if (!entry) return error;
    if (entry->type == CheatCode::CheatCodeType::ButtonWithDropdown) {
        return fmt::format("\"{}\" is a drop-down: cheat choose \"{}\" \"OPTION\"", command.text,
                           command.text);
    }
    // This check keeps the loop below inside inputParams. Fewer inputs than the entry has are
    // accepted, and the ones left out keep the values they already hold.
    if (command.args.size() > entry->inputParams.size()) {
        return fmt::format("\"{}\" has {} input(s), not {}", command.text,
                           entry->inputParams.size(), command.args.size());
    }
    for (size_t i = 0; i < command.args.size(); ++i) entry->inputParams[i].value = command.args[i];
    cheat.Press(*entry);
    return std::nullopt;
}

std::optional<std::string> Choose(CheatCode& cheat, const CheatCommand& command) {
    std::string error;
    CheatCode::CheatCodeParam* entry = ShownEntry(cheat, command.text, error);
    if (!entry) return error;
    if (entry->type != CheatCode::CheatCodeType::ButtonWithDropdown) {
        return fmt::format("\"{}\" has no drop-down", command.text);
    }
    const std::vector<std::string>& options = entry->dropdownParam.options;
    // The panel takes an option by its index, so the text is turned into its position; of two
    // equal options the first is chosen. The parser has made sure that args holds exactly one
    // word.
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == command.args.front()) {
            cheat.ChooseOption(*entry, static_cast<int>(i));
            return std::nullopt;
        }
    }
    return fmt::format("\"{}\" has no option \"{}\" ({})", command.text, command.args.front(),
                       fmt::join(options, ", "));
}

std::optional<std::string> Open(CheatCode& cheat, const CheatCommand& command) {
    std::string error;
    CheatCode::CheatCodeParam* entry = ShownEntry(cheat, command.text, error);
    if (!entry) return error;
    if (entry->type != CheatCode::CheatCodeType::ButtonWithDropdown) {
        return fmt::format("\"{}\" has no drop-down", command.text);
    }
    cheat.ToggleOptions(*entry);
    return std::nullopt;
}

}  // namespace

bool ParseCheatCommand(std::string_view rest, CheatCommand& command, std::string& error) {
    std::vector<std::string> words;
    if (!SplitQuoted(rest, words, error)) return false;
    if (words.empty()) {
        error = Usage();
        return false;
    }
    // A copy, because the erase below moves the next word into the front slot.
    const std::string verb = words.front();
    words.erase(words.begin());
    // Counts the words after the verb, then puts the first into text and the rest into args:
    // choose "Speed" "x2" gives text Speed and args x2. With no words the text is left as it came,
    // so the caller passes a fresh command.
    const auto take = [&](CheatVerb kind, size_t least, size_t most) {
        command.verb = kind;
        if (words.size() < least || words.size() > most) {
            error = Usage();
            return false;
        }
        if (!words.empty()) command.text = words.front();
        command.args.assign(words.begin() + (words.empty() ? 0 : 1), words.end());
        return true;
    };
    if (verb == "type") return take(CheatVerb::Type, 1, 1);
    // The word may be left out: a fresh command then keeps its empty text, and running it sets an
    // empty search.
    if (verb == "search") return take(CheatVerb::Search, 0, 1);
    // The upper bound lies above the actual count, so it cannot fail; Press compares the inputs
    // with the entry once that is known.
    if (verb == "press") return take(CheatVerb::Press, 1, words.size() + 1);
    if (verb == "choose") return take(CheatVerb::Choose, 2, 2);
    if (verb == "open") return take(CheatVerb::Open, 1, 1);
    if (verb == "close") return take(CheatVerb::Close, 0, 0);
    error = fmt::format("unknown cheat command \"{}\"; {}", verb, Usage());
    return false;
}

std::optional<std::string> RunCheatCommand(const CheatCommand& command) {
    CheatCode* cheat = CheatCode::Current();
    if (!cheat) return "the scene has no developer panel";
    const State state = cheat->showCheatCodeState();
    // Type and close come before the general check because they also work outside the open panel:
    // type needs the prompt, and close takes whichever of the two is shown.
    if (command.verb == CheatVerb::Type) {
        if (state != State::ShowPasswordInput) return "the code prompt is not shown";
        cheat->SetPasswordText(command.text);
        return std::nullopt;
    }
    if (command.verb == CheatVerb::Close) {
        if (state == State::Hide) return "neither the panel nor its code prompt is shown";
        cheat->SetCheatCodeState(State::Hide);
        return std::nullopt;
    }
    if (state != State::ShowCheatCode) return "the developer panel is not shown";
    switch (command.verb) {
        case CheatVerb::Search:
            cheat->SetSearchText(command.text);
            return std::nullopt;
        case CheatVerb::Press:
            return Press(*cheat, command);
        case CheatVerb::Choose:
            return Choose(*cheat, command);
        case CheatVerb::Open:
            return Open(*cheat, command);
        // Both have returned above; they are listed so that the switch names every verb.
        case CheatVerb::Type:
        case CheatVerb::Close:
            break;
    }
    return std::nullopt;
}
