#pragma once
// The headless script of `siegeworks sim --script`: one command a line, `#` starts a comment.
// The whole file is read before anything runs, so a fault never leaves a run half done.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "app/script_cheat.h"
#include "core/game_types.h"
#include "engine/input.h"

struct ScriptObjectPath {
    std::string path;  // names from a top-level object down, joined by '/'
};

using ScriptValue = std::variant<int, float, bool, std::string, Varnel::UnitType, ScriptObjectPath>;

enum class ScriptCommandKind {
    Wait,
    Event,
    TapObject,
    TapPoint,
    Clock,
    TimeScale,
    Pause,
    Resume,
    Restart,
    State,
    Layout,  // every button and text the player sees, checked against the screen and the banner
    Drag,
    Wheel,
    Pinch,
    Key,
    Game,
    Screenshot,
    AdSkip,    // closes the full-screen ad on screen now, before its countdown ends
    AdFail,    // fails it to display; with none on screen, the next show fails
    AdReward,  // asks for a rewarded ad as a popup's button does; logs whether it was granted
    Cheat
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Wait;
    int line = 0;
    int frames = 0;        // Wait
    double seconds = 0.0;  // Clock: wall time moved on
    float scale = 1.0f;    // TimeScale
    // Event: its name; TapObject: the object's path; Game: the field; Screenshot: the file
    std::string name;
    std::string value;                                 // Game: the field's new value, as written
    Engine::KeyCode key = Engine::KeyCode::None;       // Key
    std::optional<ScriptObjectPath> sender;            // Event
    std::array<std::optional<ScriptValue>, 5> params;  // Event: p0..p4
    glm::vec2 point{0.0f};                             // TapPoint, Drag: screen pixels
    glm::vec2 to{0.0f};                                // Drag: where it ends
    glm::vec2 spread{0.0f};  // Pinch: finger distances in pixels at the start and the end
    float notches = 0.0f;    // Wheel: away from the player is positive
    CheatCommand cheat;      // Cheat
};

inline constexpr int kDefaultGestureFrames = 20;  // Drag, Pinch: frames of movement

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: what is wrong"; empty when the script is good
};

// fileName only names the file in messages.
ParsedScript ParseScript(std::string_view text, std::string_view fileName);
// Reads and parses the file; a file that cannot be read is an error too.
ParsedScript ReadScript(const std::string& path);
