/*
 * Turns the JSON text of one controller into an AnimatorController in which states, clips and
 * parameters refer to each other by index. ReadAnimatorController parses the text and drives a
 * single Reader, whose methods walk the document, fill the controller and add to the caller's
 * error list. The order of the calls matters: parameters, clips and the names of the states come
 * first, because state bodies, transitions and the default state look them up. A faulty part is
 * reported and then skipped or left at its default, so a controller can come back together with
 * errors.
 */
#include "engine/animation/animator_controller_reader.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Gives a path such as "clips[2]" for error lines. The number is the place in the JSON list, which
// differs from the index in the controller once an earlier entry was skipped.
std::string Index(std::string_view list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Holds no controller, only where to report: it keeps a view of the file name and a reference to
// the error list, so both must outlive it.
class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors)
        : file_(file), errors_(errors) {}

    void Error(std::string_view key, std::string_view what) {
        // File "a.json", key "clips[0].length" and what "too short" give "a.json: clips[0].length:
        // too short". An empty key, used for errors about the whole text, leaves its part out.
        std::string line = std::string(file_) + ": ";
        if (!key.empty()) line += std::string(key) + ": ";
        errors_.push_back(line + std::string(what));
        Debug::LogError(errors_.back());
    }

    // Reports each key that is not one of `known`.
    void CheckKeys(const Json& object, std::string_view where,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            // An unknown key is only reported and the object is still read. In "clips[0]" a key
            // "size" is named "clips[0].size"; at the root, where `where` is empty, just "size".
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Error(where.empty() ? key : std::string(where) + "." + key, "unknown key");
            }
        }
    }

    // A list under key, or empty (with an error when present but not a list).
    const Json* List(const Json& object, std::string_view key, const std::string& where) {
        // `key` is what is looked up and `where` the full path for the error, such as "events" and
        // "clips[0].events". The result points into the parsed document and lives no longer than
        // it; an empty list is not null.
        const auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!it->is_array()) {
            Error(where, "expected a list");
            return nullptr;
        }
        return &*it;
    }

    // Parameters are only ever appended, so an index found later by a condition or a speed
    // parameter stays valid.
    void Parameters(const Json& root, AnimatorController& controller) {
        const Json* list = List(root, "parameters", "parameters");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = Index("parameters", i);
            if (!entry.is_object()) {
                Error(where, "expected an object");
                continue;
            }
            CheckKeys(entry, where, {"name", "type", "default"});
            const std::optional<std::string> name = Name(entry, where);
            if (!name) continue;
            // Compared by hash, since animators know a parameter only by its id: a different name
            // with an equal hash would be just as impossible to tell apart, and is refused too.
            if (controller.FindParameter(StringToHash(*name)) >= 0) {
                Error(where + ".name", "a second parameter named '" + *name + "'");
                continue;
            }
            AnimatorParameter parameter;
            parameter.name = *name;
            parameter.hash = StringToHash(*name);
            const std::string type = entry.value("type", std::string());
            if (type == "float") {
                parameter.type = AnimatorParameterType::Float;
            } else if (type == "int") {
                parameter.type = AnimatorParameterType::Int;
            } else if (type == "bool") {
                parameter.type = AnimatorParameterType::Bool;
            } else if (type == "trigger") {
                parameter.type = AnimatorParameterType::Trigger;
            } else {
                Error(where + ".type", "expected float, int, bool or trigger");
                // A parameter without a valid type is dropped, because the type decides which
                // modes a condition may use. Conditions that name it then fail with errors of
                // their own.
                continue;
            }
            // A bad default costs only the default: the parameter is still added and starts at 0.
            // The type must be set by now, as it selects the check.
            Default(entry, where + ".default", parameter);
            controller.parameters.push_back(std::move(parameter));
        }
    }

    void Default(const Json& entry, const std::string& where, AnimatorParameter& parameter) {
        const auto it = entry.find("default");
        if (it == entry.end()) return;
        switch (parameter.type) {
            case AnimatorParameterType::Float:
                // Whole numbers pass as well: 3 becomes 3.0f.
                if (it->is_number()) {
                    parameter.defaultValue.number = it->get<float>();
                    return;
                }
                Error(where, "expected a number");
                return;
            case AnimatorParameterType::Int:
                // Looks at how the number is written: 2 is accepted, but 2.0 is refused because
                // the JSON library holds it as a floating-point number.
                if (it->is_number_integer()) {
                    parameter.defaultValue.whole = it->get<int>();
                    return;
                }
                Error(where, "expected a whole number");
                return;
            case AnimatorParameterType::Bool:
                if (it->is_boolean()) {
                    parameter.defaultValue.whole = it->get<bool>() ? 1 : 0;
                    return;
                }
                Error(where, "expected true or false");
                return;
            // A trigger starts unset, so even an explicit false is an error here.
            case AnimatorParameterType::Trigger:
                Error(where, "a trigger has no default");
                return;
        }
    }

    std::optional<std::string> Name(const Json& entry, const std::string& where) {
        const auto it = entry.find("name");
        // A missing name, one that is not a string and an empty one are treated alike, so callers
        // that get a value can rely on it having at least one character. The test against end()
        // must come first.
        if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
            Error(where + ".name", "expected a name");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    void Clips(const Json& root, AnimatorController& controller) {
        const Json* list = List(root, "clips", "clips");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = Index("clips", i);
            if (!entry.is_object()) {
                Error(where, "expected an object");
                continue;
            }
            CheckKeys(entry, where, {"name", "length", "loop", "events"});
            const std::optional<std::string> name = Name(entry, where);
            if (!name) continue;
            // Clips have no hash; states refer to them by their full name, which must therefore be
            // unique.
            if (controller.FindClip(*name) >= 0) {
                Error(where + ".name", "a second clip named '" + *name + "'");
                continue;
            }
            AnimationClip clip;
            clip.name = *name;
            // Read before the events, whose times are checked against it. A bad length leaves the
            // clip at 1 second, so an event at 1.5 is then refused as well.
            if (const auto length = entry.find("length"); length != entry.end()) {
                if (length->is_number() && length->get<float>() > 0.0f) {
                    clip.length = length->get<float>();
                } else {
                    Error(where + ".length", "expected a number of seconds above 0");
                }
            }
            if (const auto loop = entry.find("loop"); loop != entry.end()) {
                if (loop->is_boolean()) {
                    clip.loop = loop->get<bool>();
                } else {
                    Error(where + ".loop", "expected true or false");
                }
            }
            Events(entry, where, clip);
            controller.clips.push_back(std::move(clip));
        }
    }

    void Events(const Json& entry, const std::string& where, AnimationClip& clip) {
        const Json* list = List(entry, "events", where + ".events");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& event = (*list)[i];
            const std::string at = where + "." + Index("events", i);
            if (!event.is_object()) {
                Error(at, "expected an object");
                continue;
            }
            CheckKeys(event, at, {"time", "value"});
            const auto time = event.find("time");
            // Both ends are allowed: with a length of 2, events at 0 and at 2 are kept and one at
            // 2.1 is not. The end() test comes first because the later ones dereference the
            // iterator.
            if (time == event.end() || !time->is_number() || time->get<float>() < 0.0f ||
                time->get<float>() > clip.length) {
                Error(at + ".time", "expected seconds within the clip's length");
                continue;
            }
            AnimationClipEvent added{time->get<float>(), 0};
            // The value may be left out and is then 0, but a value of the wrong kind drops the
            // event rather than sending the receivers a number nobody wrote.
            if (const auto value = event.find("value"); value != event.end()) {
                if (!value->is_number_integer()) {
                    Error(at + ".value", "expected a whole number");
                    continue;
                }
                added.value = value->get<int>();
            }
            clip.events.push_back(added);
        }
        // The file may list events in any order, while the clip promises them by time. A stable
        // sort keeps events at the same time in the order of the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    // Names first, so transitions may lead to any state.
    bool StateNames(const Json& root, AnimatorController& controller, std::vector<int>& entryOf) {
        const auto it = root.find("states");
        if (it == root.end() || !it->is_array() || it->empty()) {
            Error("states", "expected a list of at least one state");
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            const std::string where = Index("states", i);
            if (!entry.is_object()) {
                Error(where, "expected an object");
                continue;
            }
            const std::optional<std::string> name = Name(entry, where);
            if (!name) continue;
            // By hash, as for parameters, because an animator is told which state to play by id.
            if (controller.FindState(StringToHash(*name)) >= 0) {
                Error(where + ".name", "a second state named '" + *name + "'");
                continue;
            }
            // Only the name and its hash are filled in here; State adds the rest once each name
            // has an index.
            AnimatorState state;
            state.name = *name;
            state.hash = StringToHash(*name);
            controller.states.push_back(std::move(state));
            // Runs parallel to controller.states and leads back to the JSON entry. With three
            // entries of which the second is refused, it holds 0 and 2.
            entryOf.push_back(static_cast<int>(i));
        }
        // The list had entries but each was refused. Stopping here means a returned controller has
        // at least one state, so the default index 0 is valid.
        if (controller.states.empty()) {
            Error("states", "no usable state");
            return false;
        }
        return true;
    }

    void State(const Json& entry, const std::string& where, AnimatorController& controller,
               AnimatorState& state) {
        // "name" counts as known although StateNames has read it already. `state` is an element of
        // controller.states, so nothing called from here may add states: the vector could move and
        // leave the reference dangling.
        CheckKeys(entry, where, {"name", "clip", "speedParameter", "speed", "transitions"});
        if (const auto clip = entry.find("clip"); clip != entry.end()) {
            // A clip that is not a string ends up like an unknown name, as -1. That is also the
            // value of a state without a clip, so the state stays in the controller and
            // transitions to it still work.
            const int index =
                clip->is_string() ? controller.FindClip(clip->get<std::string>()) : -1;
            if (index < 0) {
                Error(where + ".clip", "no clip named " + clip->dump());
            }
            state.clip = index;
        }
        if (const auto speed = entry.find("speedParameter"); speed != entry.end()) {
            const int index =
                speed->is_string()
                    ? controller.FindParameter(StringToHash(speed->get<std::string>()))
                    : -1;
            // The index is tested first: -1 cast to size_t would read far outside the parameters.
            // An existing parameter of another type is refused like a missing one, and the state
            // then keeps its plain speed.
            if (index < 0 || controller.parameters[static_cast<size_t>(index)].type !=
                                 AnimatorParameterType::Float) {
                Error(where + ".speedParameter", "no float parameter named " + speed->dump());
            } else {
                state.speedParameter = index;
            }
        }
        if (const auto speed = entry.find("speed"); speed != entry.end()) {
            // Unlike a clip's length, 0 is allowed here and holds the clip still. A negative speed
            // is refused and leaves 1.
            if (speed->is_number() && speed->get<float>() >= 0.0f) {
                state.speed = speed->get<float>();
            } else {
                Error(where + ".speed", "expected a number of at least 0");
            }
        }
        Transitions(entry, where + ".transitions", controller, state.transitions, false);
    }

    void Transitions(const Json& owner, const std::string& where,
                     const AnimatorController& controller, std::vector<AnimatorTransition>& out,
                     bool anyState) {
        const std::string_view key = anyState ? "anyStateTransitions" : "transitions";
        const Json* list = List(owner, key, where);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            // A refused transition is left out and the others keep their order, which is their
            // priority.
            if (auto transition = Transition((*list)[i], at, controller, anyState)) {
                out.push_back(std::move(*transition));
            }
        }
    }

    std::optional<AnimatorTransition> Transition(const Json& entry, const std::string& where,
                                                 const AnimatorController& controller,
                                                 bool anyState) {
        if (!entry.is_object()) {
            Error(where, "expected an object");
            return std::nullopt;
        }
        // The two kinds share this method and differ in one key: canTransitionToSelf is known only
        // for any-state transitions.
        if (anyState) {
            CheckKeys(entry, where, {"to", "conditions", "exitTime", "canTransitionToSelf"});
        } else {
            CheckKeys(entry, where, {"to", "conditions", "exitTime"});
        }
        AnimatorTransition transition;
        const auto to = entry.find("to");
        // The target may be a state further down the list or the state itself, as the names of all
        // states are in place by now.
        transition.to = to != entry.end() && to->is_string()
                            ? controller.FindState(StringToHash(to->get<std::string>()))
                            : -1;
        if (transition.to < 0) {
            Error(where + ".to", "no state named " + (to == entry.end() ? "null" : to->dump()));
            // Without a target there is nothing to fall back on, so the transition is dropped
            // instead of leading to state 0.
            return std::nullopt;
        }
        if (const auto exit = entry.find("exitTime"); exit != entry.end()) {
            if (!exit->is_number() || exit->get<float>() < 0.0f) {
                Error(where + ".exitTime", "expected a normalized time of at least 0");
                return std::nullopt;
            }
            // A flag of its own, because 0 is a valid exit time and cannot stand for "none".
            // Values above 1 count further plays of a looping clip: 2.5 is halfway through the
            // third.
            transition.hasExitTime = true;
            transition.exitTime = exit->get<float>();
        }
        if (const auto self = entry.find("canTransitionToSelf"); self != entry.end()) {
            if (!self->is_boolean()) {
                Error(where + ".canTransitionToSelf", "expected true or false");
                return std::nullopt;
            }
            transition.canTransitionToSelf = self->get<bool>();
        }
        if (const Json* list = List(entry, "conditions", where + ".conditions")) {
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string at = where + "." + Index("conditions", i);
                auto condition = Condition((*list)[i], at, controller);
                // One bad condition drops the whole transition. Kept without it, the transition
                // would be taken in cases the file meant to rule out, since the remaining
                // conditions would be enough.
                if (!condition) return std::nullopt;
                transition.conditions.push_back(*condition);
            }
        }
        // An empty list of conditions holds trivially, so with no exit time either, nothing would
        // delay the transition and its state would be left at once.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            Error(where, "a transition needs conditions or an exit time");
            return std::nullopt;
        }
        return transition;
    }

    std::optional<AnimatorCondition> Condition(const Json& entry, const std::string& where,
                                               const AnimatorController& controller) {
        if (!entry.is_object()) {
            Error(where, "expected an object");
            return std::nullopt;
        }
        CheckKeys(entry, where, {"parameter", "mode", "threshold"});
        const auto name = entry.find("parameter");
        const int index = name != entry.end() && name->is_string()
                              ? controller.FindParameter(StringToHash(name->get<std::string>()))
                              : -1;
        // Covers a missing key, a value that is not a string and an unknown name. It must come
        // before the type is read, which uses the index.
        if (index < 0) {
            Error(where + ".parameter",
                  "no parameter named " + (name == entry.end() ? "null" : name->dump()));
            return std::nullopt;
        }
        const AnimatorParameterType type = controller.parameters[static_cast<size_t>(index)].type;
        // Bools and triggers are tested for being set and take no threshold; floats and ints are
        // compared with one.
        const bool flag =
            type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        const std::string mode = entry.value("mode", std::string());
        AnimatorCondition condition;
        condition.parameter = index;
        // Each branch checks the mode together with the type, so a known mode on the wrong type
        // falls through to the error. "Equals" on a float passes none of them and reports "a float
        // takes Greater or Less"; "IfNot" on a trigger fails the same way.
        if (mode == "If" && flag) {
            condition.mode = AnimatorConditionMode::If;
        } else if (mode == "IfNot" && type == AnimatorParameterType::Bool) {
            condition.mode = AnimatorConditionMode::IfNot;
        } else if (mode == "Greater" && !flag) {
            condition.mode = AnimatorConditionMode::Greater;
        } else if (mode == "Less" && !flag) {
            condition.mode = AnimatorConditionMode::Less;
        } else if (mode == "Equals" && type == AnimatorParameterType::Int) {
            condition.mode = AnimatorConditionMode::Equals;
        } else if (mode == "NotEqual" && type == AnimatorParameterType::Int) {
            condition.mode = AnimatorConditionMode::NotEqual;
        } else {
            // The text follows from the parameter's type and lists what it accepts, so it also
            // fits a mode that is missing or misspelt.
            Error(where + ".mode",
                  flag ? (type == AnimatorParameterType::Bool ? "a bool takes If or IfNot"
                                                              : "a trigger takes If")
                       : (type == AnimatorParameterType::Int
                              ? "an int takes Greater, Less, Equals or NotEqual"
                              : "a float takes Greater or Less"));
            return std::nullopt;
        }
        // For a bool or trigger a threshold is accepted as a key but not read. For the others it
        // is required, with no default of 0, and is stored as a float for ints too.
        if (!flag) {
            const auto threshold = entry.find("threshold");
            if (threshold == entry.end() || !threshold->is_number()) {
                Error(where + ".threshold", "expected a number");
                return std::nullopt;
            }
            condition.threshold = threshold->get<float>();
        }
        return condition;
    }

private:
    std::string_view file_;
    // The caller's list, which may already hold errors; lines are only appended.
    std::vector<std::string>& errors_;
};

}  // namespace

std::optional<AnimatorController> ReadAnimatorController(std::string name, std::string_view text,
                                                         std::string_view file,
                                                         std::vector<std::string>& errors) {
    Reader reader(file, errors);
    // The last argument turns exceptions off: text that cannot be parsed gives a discarded value,
    // tested next, instead of a throw.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        reader.Error("", "not JSON");
        return std::nullopt;
    }
    // Valid JSON can also be a list or a bare number, on which the key lookups below would not
    // work.
    if (!root.is_object()) {
        reader.Error("", "expected an object");
        return std::nullopt;
    }
    reader.CheckKeys(root, "",
                     {"parameters", "clips", "states", "anyStateTransitions", "defaultState"});
    AnimatorController controller;
    controller.name = std::move(name);
    reader.Parameters(root, controller);
    reader.Clips(root, controller);
    std::vector<int> entryOf;
    // StateNames has reported why. Errors from the parameters and clips stay in the list even
    // though the controller is dropped.
    if (!reader.StateNames(root, controller, entryOf)) return std::nullopt;
    // The root is const, where operator[] requires the key to exist; StateNames has made sure that
    // it does and that it is a list.
    const Json& states = root["states"];
    for (size_t i = 0; i < controller.states.size(); ++i) {
        // i counts the states kept and entry the places in the file. If the second of three was
        // refused, i = 1 reads states[2], and its errors say "states[2]".
        const auto entry = static_cast<size_t>(entryOf[i]);
        reader.State(states[entry], Index("states", entry), controller, controller.states[i]);
    }
    reader.Transitions(root, "anyStateTransitions", controller, controller.anyStateTransitions,
                       true);
    // When the key is absent or names no state, the default stays 0, the first state that was
    // kept, which need not be the first in the file.
    if (const auto initial = root.find("defaultState"); initial != root.end()) {
        const int index = initial->is_string()
                              ? controller.FindState(StringToHash(initial->get<std::string>()))
                              : -1;
        if (index < 0) {
            reader.Error("defaultState", "no state named " + initial->dump());
        } else {
            controller.defaultState = index;
        }
    }
    // A value here does not mean the text was free of errors; a caller that cares must look at
    // `errors` as well.
    return controller;
}

}  // namespace Engine
