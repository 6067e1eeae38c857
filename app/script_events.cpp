/*
 * Checks a script's event against two tables keyed by event name. CheckEventPayload compares the
 * values' types with kRules and needs no scene, while EventSender uses kSenders to pick the
 * sending component from an object already found. An event missing from kRules passes with
 * whatever values it has, and one missing from kSenders may be sent by a general component, so a
 * handler that reads a value or casts its sender needs a row.
 */
#include "app/script_events.h"

#include <array>

#include <fmt/format.h>

#include "base/ally_barrack.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_unit.h"
#include "battle/coin_drop.h"
#include "core/event_list.h"
#include "core/game_behaviour.h"
#include "engine/game_object.h"

namespace {

using Events = Varnel::EventList::GamePlay;

// Index of each value type in ScriptValue.
enum class Kind : size_t { None = 99, Int = 0, Float = 1, Bool = 2, Str = 3, UnitType = 4 };

struct SlotRule {
    Kind kind = Kind::None;  // None: not read
    bool optional = false;
};

struct EventRule {
    std::string_view event;
    std::array<SlotRule, 5> slots;
    bool scriptable = true;  // false: its values are of types a script cannot write
};

constexpr SlotRule Required(Kind kind) {
    return {kind, false};
}

// Slots a row leaves out are default rules and are not checked. DESTROY_STRUCTURE writes an empty
// rule for p0 to reach p1.
const std::array<EventRule, 11> kRules = {{
    {Events::UPGRADE_BARRACK, {Required(Kind::Bool)}},
    {Events::UNIT_UPGRADE, {Required(Kind::UnitType), Required(Kind::Int), Required(Kind::Int)}},
    {Events::CHOOSE_SPAWN_UNIT, {Required(Kind::UnitType)}},
    {Events::DESTROY_STRUCTURE, {SlotRule{}, Required(Kind::Int)}},
    {Events::UNIT_DEAD, {Required(Kind::Bool)}},
    {Events::ADD_GOLD, {Required(Kind::Int), SlotRule{Kind::Str, true}}},
    {Events::UPGRADE_IDLE_GOLD, {Required(Kind::Int), Required(Kind::Int)}},
    {Events::UNIT_UNLOCK, {Required(Kind::Int)}},
    {Events::SPAWN_UNIT, {}, false},
    {Events::SPAWN_EFFECT, {}, false},
    {Events::CANNON_HIT_POSITION, {}, false},
}};

// Indexed by Kind, so the order must follow its values.
constexpr std::array<std::string_view, 5> kKindNames = {"int", "float", "bool", "str", "UnitType"};

// Gives every component type the same function signature, so that kSenders can hold them in one
// pointer type.
template <class T>
Engine::Component* First(const Engine::GameObject& object) {
    return object.GetComponent<T>();
}

struct SenderRule {
    std::string_view event;
    Engine::Component* (*find)(const Engine::GameObject&);
    std::string_view className;
};

const std::array<SenderRule, 6> kSenders = {{
    {Events::BUILD_SLOT_SELECTED, &First<Varnel::AllyBarrack>, "barrack slot"},
    {Events::BARRACK_SELECTED, &First<Varnel::AllyBarrack>, "barrack slot"},
    {Events::DESTROY_STRUCTURE, &First<Varnel::BaseEnemyBuildding>, "enemy structure"},
    {Events::UNIT_DEAD, &First<Varnel::BaseDamageable>, "damageable object"},
    {Events::COLLECT_COIN, &First<Varnel::CoinDrop>, "coin"},
    {Events::RANGER_UNIT_SHOOT, &First<Varnel::BaseUnit>, "soldier"},
}};

}  // namespace

std::optional<std::string> CheckEventPayload(const ScriptCommand& command) {
    // Asked here because EventRule describes values only and has no place for a sender.
    if (command.name == Events::DESTROY_STRUCTURE && !command.sender) {
        return fmt::format("{} needs sender=OBJ, the structure that fell", command.name);
    }
    for (const EventRule& rule : kRules) {
        if (rule.event != command.name) continue;
        if (!rule.scriptable) {
            return fmt::format("{} carries values a script cannot write", command.name);
        }
        for (size_t i = 0; i < rule.slots.size(); ++i) {
            const SlotRule slot = rule.slots[i];
            // Must come before the name lookup: None is 99, far outside kKindNames.
            if (slot.kind == Kind::None) continue;
            const std::optional<ScriptValue>& value = command.params[i];
            const std::string_view wanted = kKindNames[static_cast<size_t>(slot.kind)];
            if (!value) {
                if (slot.optional) continue;
                return fmt::format("{} needs p{}={}:VALUE", command.name, i, wanted);
            }
            // The variant's index is the type the script wrote, and nothing is converted: a float
            // for p1 of UNIT_UPGRADE is refused with "reads p1 as int".
            if (value->index() != static_cast<size_t>(slot.kind)) {
                return fmt::format("{} reads p{} as {}", command.name, i, wanted);
            }
        }
    }
    return std::nullopt;
}

Engine::Component* EventSender(std::string_view event, const Engine::GameObject& object,
                               std::string& error) {
    for (const SenderRule& rule : kSenders) {
        if (rule.event != event) continue;
        // A listed event gets its own component type or an error, never the general choice below.
        if (Engine::Component* sender = rule.find(object)) return sender;
        error = fmt::format("{} needs a {} as its sender; \"{}\" is none", event, rule.className,
                            object.Name());
        return nullptr;
    }
    // For unlisted events a GameBehaviour is preferred, and the object's first component stands in
    // when there is none.
    if (auto* behaviour = object.GetComponent<Varnel::GameBehaviour>()) return behaviour;
    const auto components = object.Components();
    if (!components.empty()) return components.front().get();
    error = fmt::format("\"{}\" has no component to send the event", object.Name());
    return nullptr;
}
