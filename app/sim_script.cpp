/*
 * Turns script text into a list of commands, or into one error naming the file and line.
 * ParseScript cuts the text into lines and words, ParseLine picks the verb, and a helper fills the
 * command's fields for the larger verbs. Helpers return false with the error text set, and only
 * ParseScript adds the position to it. Names of events' arguments, keys and game fields are
 * checked here, so such mistakes show before the first frame runs.
 */
#include "app/sim_script.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <span>
#include <type_traits>

#include <fmt/format.h>

#include "app/script_events.h"
#include "app/script_game_fields.h"
#include "app/script_keys.h"
#include "engine/clock.h"
#include "engine/file_read.h"

namespace {

// Has to agree with the 1/60 s step of the session, or "wait 10s" would not last 10 seconds of
// game time.
constexpr int kStepsPerSecond = 60;
// The whole span the wall clock holds: no single jump can be longer.
constexpr double kClockRangeSeconds =
    std::chrono::duration<double>(Engine::WallTime::duration::max()).count();

// The words are views into the line, so its text must outlive them. A run of spaces and tabs is
// one separator and yields no empty words; there is no quoting, so an argument cannot contain a
// space.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        // False only when trailing blanks led to the end of the line.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Accepts the text only if the number uses all of it: "12x" stops at the x and fails, as do an
// empty text and a value too large for T. from_chars takes neither leading blanks nor a plus sign.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as numbers, which no command can use.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Fills error and returns nullopt on a bad value.
std::optional<ScriptValue> ParseValue(std::string_view text, std::string& error) {
    // Splits at the first colon, so "str:a:b" is the string "a:b". Each branch either returns its
    // value or sets the error and falls through to the nullopt at the end.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = fmt::format("value \"{}\" has no type (int:, float:, bool:, str:, UnitType:, obj:)",
                            text);
        return std::nullopt;
    }
    const std::string_view type = text.substr(0, colon);
    const std::string_view body = text.substr(colon + 1);
    if (type == "int") {
        if (const auto value = ParseNumber<int>(body)) return *value;
        error = fmt::format("\"{}\" is not an integer", body);
    } else if (type == "float") {
        if (const auto value = ParseNumber<float>(body)) return *value;
        error = fmt::format("\"{}\" is not a number", body);
    } else if (type == "bool") {
        if (body == "true") return true;
        if (body == "false") return false;
        error = fmt::format("\"{}\" is not true or false", body);
    } else if (type == "str") {
        // An empty body is allowed here: "str:" is an empty string, while "obj:" below is refused.
        return std::string(body);
    } else if (type == "UnitType") {
        if (const auto value = Varnel::EnumFromName<Varnel::UnitType>(body)) return *value;
        error = fmt::format("\"{}\" is not a unit kind", body);
    } else if (type == "obj") {
        if (!body.empty()) return ScriptObjectPath{std::string(body)};
        error = "obj: needs an object path";
    } else {
        error = fmt::format("unknown value type \"{}\"", type);
    }
    return std::nullopt;
}

// A count with an "s" is turned into frames: "10s" becomes 10 * 60 = 600. The bare word "s" leaves
// nothing to parse and is refused.
bool ParseWait(std::string_view amount, ScriptCommand& command, std::string& error) {
    const bool inSeconds = !amount.empty() && amount.back() == 's';
    if (inSeconds) amount.remove_suffix(1);
    const std::optional<int> count = ParseNumber<int>(amount);
    // The limit for seconds is 1000000000 / 60 = 16666666, which makes at most 999999960 frames,
    // so the multiplication below stays within an int.
    if (!count || *count < 0 || (inSeconds && *count > 1'000'000'000 / kStepsPerSecond)) {
        error = fmt::format(
            "wait takes a count of frames or of seconds (\"600\", \"10s\"), not "
            "\"{}{}\"",
            amount, inSeconds ? "s" : "");
        return false;
    }
    command.frames = inSeconds ? *count * kStepsPerSecond : *count;
    return true;
}

bool ParseEvent(std::span<const std::string_view> words, ScriptCommand& command,
                std::string& error) {
    if (words.empty()) {
        error = "event needs a name";
        return false;
    }
    command.name = std::string(words[0]);
    // Arguments may come in any order and leave gaps, such as p1 without p0. Whether the filled
    // slots suit the event is judged afterwards by CheckEventPayload.
    for (const std::string_view word : words.subspan(1)) {
        // Splitting at the first equals sign lets a value contain more of them: "p0=str:a=b"
        // passes "a=b".
        const size_t equals = word.find('=');
        if (equals == std::string_view::npos) {
            error = fmt::format("\"{}\" is not sender=OBJ or pN=VALUE", word);
            return false;
        }
        const std::string_view key = word.substr(0, equals);
        const std::string_view value = word.substr(equals + 1);
        if (key == "sender") {
            if (value.empty() || command.sender) {
                error = value.empty() ? "sender= needs an object path" : "a second sender";
                return false;
            }
            command.sender = ScriptObjectPath{std::string(value)};
            continue;
        }
        if (key.size() != 2 || key[0] != 'p' || key[1] < '0' || key[1] > '4') {
            error = fmt::format("unknown argument \"{}\" (sender, p0 to p4)", key);
            return false;
        }
        // The test above admits only the digits 0 to 4, so the index runs from 0 to 4. A slot that
        // already holds a value means the same argument came twice.
        std::optional<ScriptValue>& slot = command.params[static_cast<size_t>(key[1] - '0')];
        if (slot) {
            error = fmt::format("{} given twice", key);
            return false;
        }
        slot = ParseValue(value, error);
        if (!slot) return false;
    }
    return true;
}

bool ParseTap(std::span<const std::string_view> words, ScriptCommand& command, std::string& error) {
    // A single word is taken as an object path even if it looks like a number. Two words must both
    // be numbers, and any other count ends in the error below.
    if (words.size() == 1) {
        command.kind = ScriptCommandKind::TapObject;
        command.name = std::string(words[0]);
        return true;
    }
    if (words.size() == 2) {
        const auto x = ParseNumber<float>(words[0]);
        const auto y = ParseNumber<float>(words[1]);
        if (x && y) {
            command.kind = ScriptCommandKind::TapPoint;
            command.point = {*x, *y};
            return true;
        }
    }
    error = "tap takes an object path or a screen point X Y";
    return false;
}

// Numbers, then optionally a count of frames of 1 or more; false with error set otherwise.
bool ParseGesture(std::span<const std::string_view> words, size_t numbers, std::string_view usage,
                  std::vector<float>& values, ScriptCommand& command, std::string& error) {
    // The count of words alone tells whether FRAMES was given: drag has 4 numbers, so a fifth word
    // is its frame count.
    const bool withFrames = words.size() == numbers + 1;
    if (words.size() != numbers && !withFrames) {
        error = std::string(usage);
        return false;
    }
    for (size_t i = 0; i < numbers; ++i) {
        const std::optional<float> value = ParseNumber<float>(words[i]);
        if (!value) {
            error = fmt::format("{}: \"{}\" is not a number", usage, words[i]);
            return false;
        }
        // After a failure values may be partly filled, so callers read it only when this function
        // returns true.
        values.push_back(*value);
    }
    command.frames = kDefaultGestureFrames;
    if (!withFrames) return true;
    const std::optional<int> frames = ParseNumber<int>(words[numbers]);
    if (!frames || *frames < 1 || *frames > 1'000'000) {
        error = fmt::format("{}: FRAMES is a count from 1 to 1000000, not \"{}\"", usage,
                            words[numbers]);
        return false;
    }
    command.frames = *frames;
    return true;
}

// drag X0 Y0 X1 Y1 [FRAMES], wheel N, pinch D0 D1 [FRAMES]; false for any other verb.
bool ParseCameraGesture(std::string_view verb, std::span<const std::string_view> rest,
                        ScriptCommand& command, std::string& error, bool& parsed) {
    // There are two results: the return value says whether the verb belongs here, and parsed says
    // whether its arguments were good. A wrong drag therefore returns true with parsed false.
    std::vector<float> values;
    if (verb == "drag") {
        command.kind = ScriptCommandKind::Drag;
        parsed = ParseGesture(rest, 4, "drag takes X0 Y0 X1 Y1 [FRAMES]", values, command, error);
        if (parsed) {
            command.point = {values[0], values[1]};
            command.to = {values[2], values[3]};
        }
        return true;
    }
    if (verb == "wheel") {
        command.kind = ScriptCommandKind::Wheel;
        // The size is tested first because ParseGesture would accept a second word as a frame
        // count, which wheel does not take.
        parsed = rest.size() == 1 &&
                 ParseGesture(rest, 1, "wheel takes N notches", values, command, error);
        // If the size test failed, ParseGesture never ran and left no message. This relies on
        // error being empty on entry, which ParseScript ensures with a new string for each line.
        if (!parsed && error.empty()) error = "wheel takes N notches";
        if (parsed) command.notches = values[0];
        return true;
    }
    if (verb == "pinch") {
        command.kind = ScriptCommandKind::Pinch;
        parsed = ParseGesture(rest, 2, "pinch takes D0 D1 [FRAMES]", values, command, error);
        if (parsed && (values[0] <= 0.0f || values[1] <= 0.0f)) {
            error = "pinch takes finger distances above 0";
            parsed = false;
        }
        if (parsed) command.spread = {values[0], values[1]};
        return true;
    }
    return false;
}

// Needs at least one word; ParseScript skips lines that have none. A command may be half filled
// when this returns false, and ParseScript then discards it.
bool ParseLine(std::span<const std::string_view> words, std::string_view line,
               ScriptCommand& command, std::string& error) {
    const std::string_view verb = words[0];
    const std::span<const std::string_view> rest = words.subspan(1);
    const auto noArguments = [&](ScriptCommandKind kind) {
        command.kind = kind;
        if (rest.empty()) return true;
        error = fmt::format("{} takes no arguments", verb);
        return false;
    };
    const auto oneArgument = [&] {
        if (rest.size() == 1) return true;
        error = fmt::format("{} takes one argument", verb);
        return false;
    };
    if (verb == "wait") {
        command.kind = ScriptCommandKind::Wait;
        return oneArgument() && ParseWait(rest[0], command, error);
    }
    if (verb == "event") {
        command.kind = ScriptCommandKind::Event;
        if (!ParseEvent(rest, command, error)) return false;
        // Runs after ParseEvent, since it needs the name and all the slots in place.
        if (auto fault = CheckEventPayload(command)) {
            error = std::move(*fault);
            return false;
        }
        return true;
    }
    if (verb == "tap") return ParseTap(rest, command, error);
    if (verb == "clock") {
        command.kind = ScriptCommandKind::Clock;
        if (!oneArgument()) return false;
        // The plus sign is required and then cut off, because ParseNumber would refuse it. "+-5"
        // gets through as -5 and is caught by the test for negatives.
        const std::optional<double> seconds =
            rest[0].starts_with('+') ? ParseNumber<double>(rest[0].substr(1)) : std::nullopt;
        if (!seconds || *seconds < 0.0) {
            error = fmt::format("clock takes +SECONDS, not \"{}\"", rest[0]);
            return false;
        }
        if (!(*seconds < kClockRangeSeconds)) {  // NaN too
            error = fmt::format("clock {}: the wall clock cannot go that far", rest[0]);
            return false;
        }
        command.seconds = *seconds;
        return true;
    }
    if (verb == "timescale") {
        command.kind = ScriptCommandKind::TimeScale;
        if (!oneArgument()) return false;
        const std::optional<float> scale = ParseNumber<float>(rest[0]);
        if (!scale || *scale < 0.0f) {
            error = fmt::format("timescale takes a number of 0 or more, not \"{}\"", rest[0]);
            return false;
        }
        command.scale = *scale;
        return true;
    }
    if (verb == "pause") return noArguments(ScriptCommandKind::Pause);
    if (verb == "resume") return noArguments(ScriptCommandKind::Resume);
    if (verb == "restart") return noArguments(ScriptCommandKind::Restart);
    if (verb == "state") return noArguments(ScriptCommandKind::State);
    if (verb == "layout") return noArguments(ScriptCommandKind::Layout);
    if (verb == "key") {
        command.kind = ScriptCommandKind::Key;
        if (!oneArgument()) return false;
        const std::optional<Engine::KeyCode> key = KeyFromName(rest[0]);
        if (!key) {
            error = fmt::format(
                "unknown key \"{}\" (Escape, Space, Return, Backspace, Tab, Backquote, Left, "
                "Right, Up, Down, 0-9, A-Z, F1-F12)",
                rest[0]);
            return false;
        }
        command.key = *key;
        return true;
    }
    if (verb == "game") {
        command.kind = ScriptCommandKind::Game;
        if (!oneArgument()) return false;
        const size_t equals = rest[0].find('=');
        // Refuses a missing sign, an empty name ("=1") and an empty value ("name="). The value is
        // kept as text; only the name is looked up here.
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == rest[0].size()) {
            error = fmt::format("game takes NAME=VALUE, not \"{}\"", rest[0]);
            return false;
        }
        command.name = std::string(rest[0].substr(0, equals));
        command.value = std::string(rest[0].substr(equals + 1));
        if (!IsGameField(command.name)) {
            error = fmt::format("the game record has no switch or version \"{}\"", command.name);
            return false;
        }
        return true;
    }
    if (verb == "ad") {
        if (!oneArgument()) return false;
        const std::pair<std::string_view, ScriptCommandKind> kinds[] = {
            {"skip", ScriptCommandKind::AdSkip},
            {"fail", ScriptCommandKind::AdFail},
            {"reward", ScriptCommandKind::AdReward}};
        for (const auto& [word, kind] : kinds) {
            if (rest[0] == word) {
                command.kind = kind;
                return true;
            }
        }
        error = fmt::format("ad takes skip, fail or reward, not \"{}\"", rest[0]);
        return false;
    }
    if (verb == "screenshot") {
        command.kind = ScriptCommandKind::Screenshot;
        if (!oneArgument()) return false;
        command.name = std::string(rest[0]);
        return true;
    }
    if (verb == "cheat") {
        command.kind = ScriptCommandKind::Cheat;
        // The cheat parser gets the raw rest of the line instead of the words, so its spacing is
        // preserved, including the blank after the verb. Only blanks can come before the verb, so
        // the first match is the verb itself.
        const size_t after = line.find(verb) + verb.size();
        return ParseCheatCommand(line.substr(after), command.cheat, error);
    }
    // Once the verb is known to be a gesture its result is returned even when false, so its own
    // error is not overwritten by "unknown command".
    if (bool parsed = false; ParseCameraGesture(verb, rest, command, error, parsed)) return parsed;
    error = fmt::format("unknown command \"{}\"", verb);
    return false;
}

}  // namespace

ParsedScript ParseScript(std::string_view text, std::string_view fileName) {
    ParsedScript script;
    int lineNumber = 0;
    size_t at = 0;
    // When no newline is left, end is the text's size and at moves one past it, which ends the
    // loop. "pause\n" gives a second, empty line that is skipped, and an empty text gives no
    // commands and no error.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        // A '#' starts a comment wherever it stands, even inside a value: "str:a#b" is read as
        // "str:a".
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // For files with CRLF line ends: SplitWords splits at spaces and tabs only, so the
        // carriage return would stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        std::string error;
        if (!ParseLine(words, line, command, error)) {
            // The first fault drops the commands already read, so a script is either complete or
            // has an error and no commands.
            script.commands.clear();
            script.error = fmt::format("{}:{}: {}", fileName, lineNumber, error);
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

// The path also serves as the file name in parse errors, so both kinds of fault begin with it.
// Callers tell success by an empty error, as a script without commands is valid.
ParsedScript ReadScript(const std::string& path) {
    Engine::FileReadResult read = Engine::ReadWholeFile(path);
    if (!read.Ok()) {
        ParsedScript script;
        script.error = fmt::format("{}: {}", path, read.error);
        return script;
    }
    return ParseScript(read.text, path);
}
