/*
 * Checks a script's event command against what the matching event type in Varnel::GameEvents
 * declares, and picks the component that goes out as the event's sender. Both entry points get the
 * event by its run-time name and walk the compile-time list of types, acting where the name
 * matches. The payload check turns a slot's C++ type into an index in ScriptValue and compares it
 * with the alternative the script wrote. No event is raised here; faults come back as text.
 */
#include "app/script_events.h"

#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "base/ally_barrack.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_unit.h"
#include "battle/coin_drop.h"
#include "battle/i_building.h"
#include "core/game_behaviour.h"
#include "core/game_events.h"
#include "engine/game_object.h"

namespace {

template <class T, class Variant>
struct IndexIn;

// Finds T by its position: for bool in std::variant<int, float, bool> the flags are false, false,
// true and value is 2. A type that is not among Ts runs the loop to its end, so value is the size
// of the variant, which for ScriptValue is kNotWritable.
template <class T, class... Ts>
struct IndexIn<T, std::variant<Ts...>> {
    static constexpr size_t value = [] {
        constexpr bool same[] = {std::is_same_v<T, Ts>...};
        size_t index = 0;
        while (index < sizeof...(Ts) && !same[index]) ++index;
        return index;
    }();
};

// The place of T in ScriptValue; kNotWritable when a script cannot write a T.
constexpr size_t kNotWritable = std::variant_size_v<ScriptValue>;
template <class T>
constexpr size_t kScriptKind = IndexIn<T, ScriptValue>::value;

// Read by the index kScriptKind gives, so the names must stand in the order of ScriptValue's
// alternatives.
constexpr std::string_view kKindNames[] = {"int", "float", "bool", "str", "UnitType"};

// Also the guard of kKindNames: CheckPayload instantiates CheckSlots only where this holds, so the
// names are not indexed with kNotWritable. An event without slots passes, as an empty && fold is
// true.
template <class E>
constexpr bool IsScriptable() {
    return std::apply(
        [](const auto&... slot) {
            return ((kScriptKind<typename std::decay_t<decltype(slot)>::Type> != kNotWritable) &&
                    ...);
        },
        Varnel::EventSlots<E>());
}

template <class Slot>
std::optional<std::string> CheckSlot(const ScriptCommand& command, size_t index, const Slot& slot) {
    using T = typename Slot::Type;
    if (slot.use == Varnel::SlotUse::Unread) return std::nullopt;
    const std::optional<ScriptValue>& value = command.params[index];
    const std::string_view wanted = kKindNames[kScriptKind<T>];
    if (!value) {
        if (slot.use == Varnel::SlotUse::Optional) return std::nullopt;
        return fmt::format("{} needs p{}={}:VALUE", command.name, index, wanted);
    }
    // The alternative must match exactly, with no conversion: an int written for a float slot is
    // refused.
    if (value->index() != kScriptKind<T>) {
        return fmt::format("{} reads p{} as {}", command.name, index, wanted);
    }
    return std::nullopt;
}

template <class E, size_t... I>
std::optional<std::string> CheckSlots([[maybe_unused]] const ScriptCommand& command,
                                      std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto slots = Varnel::EventSlots<E>();
    std::optional<std::string> error;
    // Stops at the first slot in error.
    static_cast<void>(((error = CheckSlot(command, I, std::get<I>(slots)), !error) && ...));
    return error;
}

template <class E>
std::optional<std::string> CheckPayload(const ScriptCommand& command) {
    if constexpr (requires { E::requiredSender; }) {
        if (!command.sender) {
            return fmt::format("{} needs sender=OBJ, {}", command.name, E::requiredSender);
        }
    }
    if constexpr (!IsScriptable<E>()) {
        return fmt::format("{} carries values a script cannot write", command.name);
    } else {
        return CheckSlots<E>(command, std::make_index_sequence<Varnel::kEventSlotCount<E>>{});
    }
}

template <class E>
Engine::Component* FindSender(const Engine::GameObject& object, std::string_view event,
                              std::string& error) {
    if (Engine::Component* sender = object.GetComponent<typename E::Sender>()) return sender;
    error = fmt::format("{} needs a {} as its sender; \"{}\" is none", event, E::senderRole,
                        object.Name());
    return nullptr;
}

}  // namespace

// A name that matches no type in the list gives nullopt, just as an accepted payload does.
std::optional<std::string> CheckEventPayload(const ScriptCommand& command) {
    std::optional<std::string> error;
    Varnel::GameEvents::ForEach([&]<class E>() {
        if (E::name == command.name) error = CheckPayload<E>(command);
    });
    return error;
}

Engine::Component* EventSender(std::string_view event, const Engine::GameObject& object,
                               std::string& error) {
    // The outer optional tells whether an event type with a component sender has decided. A null
    // inside it means that FindSender failed and set the error, which must not fall through to the
    // general choice below.
    std::optional<Engine::Component*> found;
    Varnel::GameEvents::ForEach([&]<class E>() {
        if constexpr (Varnel::HasEventSender<E>) {
            if constexpr (std::is_base_of_v<Engine::Component, typename E::Sender>) {
                if (E::name == event) found = FindSender<E>(object, event, error);
            }
        }
    });
    if (found) return *found;
    if (auto* behaviour = object.GetComponent<Varnel::GameBehaviour>()) return behaviour;
    const auto components = object.Components();
    if (!components.empty()) return components.front().get();
    error = fmt::format("\"{}\" has no component to send the event", object.Name());
    return nullptr;
}
