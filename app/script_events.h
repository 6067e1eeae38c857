#pragma once
// What the game's handlers read from the events a script may raise, so that a wrong payload
// is a fault of the script's line instead of a stop of the game.

#include <optional>
#include <string>
#include <string_view>

#include "app/sim_script.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

// Why the event cannot be raised with these values (or without a sender); nullopt when the
// handlers can read them.
std::optional<std::string> CheckEventPayload(const ScriptCommand& command);
// The component of the object the event's handlers take as its sender; the error says why there
// is none.
Engine::Component* EventSender(std::string_view event, const Engine::GameObject& object,
                               std::string& error);
