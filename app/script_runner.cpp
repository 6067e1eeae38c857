/*
 * Carries out parsed script commands in order on the session of driver_. Before each command Run
 * looks for a restart the game asked for and for a reason to stop; Execute then steps frames,
 * feeds input, changes the clock or the game, or prints a report. The first error ends the run and
 * comes back with the script's name and line. The time scale and the pause are kept here as well
 * as in the session, so that Load can put them on again after a restart.
 */
#include "app/script_runner.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/script_events.h"
#include "app/script_game_fields.h"
#include "app/script_layout.h"
#include "app/script_state.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/application.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/quit_signals.h"
#include "engine/scene.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/ads_service.h"
#include "services/controller/services_controller.h"
#include "services/platform/local_ad_network.h"

namespace {

// Empty parts are kept: "A//B" gives "A", "" and "B", "A/" ends with an empty name, and an empty
// path gives one empty name, so the result has at least one entry. The bound is <= for the sake of
// that last empty part. The names are views into path, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// The object's own name is the last of names, its parents' the ones before.
bool EndsWithPath(const Engine::GameObject& object, std::span<const std::string_view> names) {
    // Compares from the object upwards: the names Panel, Ok match an Ok whose parent is Panel,
    // whatever lies above Panel. When the parents run out before the names do, at is null and
    // nothing matches.
    const Engine::GameObject* at = &object;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!at || at->Name() != *name) return false;
        at = at->Parent();
    }
    return true;
}

// Either object is set and error is empty, or object is null and error says why.
struct FoundObject {
    Engine::GameObject* object = nullptr;
    std::string error;
};

// A path names an object by its name and, as far as needed to tell it apart, its parents'.
FoundObject FindObject(const Engine::Scene& scene, std::string_view path) {
    const std::vector<std::string_view> names = SplitPath(path);
    // Every match is gathered instead of stopping at the first, because a second one is an error:
    // a script must not act on whichever object happens to be visited first.
    std::vector<Engine::GameObject*> found;
    scene.VisitObjects(
        [&](Engine::GameObject& object) {
            if (!object.IsTemplateAsset() && EndsWithPath(object, names)) found.push_back(&object);
        },
        true);
    if (found.size() == 1) return {found.front(), {}};
    if (found.empty()) return {nullptr, fmt::format("no object \"{}\"", path)};
    return {nullptr, fmt::format("\"{}\" names {} objects; add parent names to tell them apart",
                                 path, found.size())};
}

}  // namespace

ScriptRunner::ScriptRunner(Engine::ManualClock& clock, SessionDef def, std::string fileName)
    : driver_(clock, std::move(def)), fileName_(std::move(fileName)) {}

ScriptRunner::~ScriptRunner() = default;

// The step hooks go on to the driver and the screenshot hook stays here; while it is empty,
// Screenshot refuses its command.
void ScriptRunner::SetHooks(ScriptFrameHooks hooks) {
    driver_.SetStepHooks(std::move(hooks.steps));
    screenshot_ = std::move(hooks.screenshot);
}

// Both restarts come through here, the script's own command and the one the game asks for. The
// stored time scale and pause are put on after the driver has loaded, so what a script set before
// a restart still holds after it. When loading fails, the session is not touched further.
std::optional<std::string> ScriptRunner::Load() {
    if (auto error = driver_.Load()) return error;
    driver_.Session().GetScene().GetTime().SetTimeScale(timeScale_);
    driver_.Session().SetPaused(paused_);
    return std::nullopt;
}

// An early stop gives nullopt as a full run does, so a quit or a signal is no error to the caller.
// Commands after the stop are left out without a word.
std::optional<std::string> ScriptRunner::Run(std::span<const ScriptCommand> commands,
                                             const Engine::QuitSignals& signals) {
    for (const ScriptCommand& command : commands) {
        if (auto error = RestartIfAsked()) return At(command, *error);
        if (Stopped(signals)) return std::nullopt;
        if (auto error = Execute(command, signals)) return error;
    }
    return std::nullopt;
}

// The player's new game, between commands and frames: no step holds the old scene then.
std::optional<std::string> ScriptRunner::RestartIfAsked() {
    if (!Engine::Application::RestartRequested()) return std::nullopt;
    // Cleared before loading, so one request gives one load and a failed load does not leave the
    // request standing.
    Engine::Application::ClearRestart();
    return Load();
}

// A pending restart outweighs a quit request, so Run and Wait go on to load the new game instead
// of ending. A received signal stops the run either way.
bool ScriptRunner::Stopped(const Engine::QuitSignals& signals) const {
    return (Engine::Application::QuitRequested() && !Engine::Application::RestartRequested()) ||
           signals.Received();
}

std::string ScriptRunner::At(const ScriptCommand& command, std::string_view what) const {
    return fmt::format("{}:{}: {}", fileName_, command.line, what);
}

// Errors leave here with the file and line already on them, and Run hands them on unchanged. Calls
// that return bare text, such as Load and RunCheatCommand, get their prefix through At in their
// case.
std::optional<std::string> ScriptRunner::Execute(const ScriptCommand& command,
                                                 const Engine::QuitSignals& signals) {
    switch (command.kind) {
        case ScriptCommandKind::Wait:
            // Both tests are repeated for each frame, as the game may ask for a restart or a quit
            // in the middle of a long wait. A restart does not start the count over: if it comes
            // after 40 of 100 frames, the new scene gets the other 60.
            for (int i = 0; i < command.frames && !Stopped(signals); ++i) {
                if (auto error = RestartIfAsked()) return At(command, *error);
                driver_.Step();
            }
            return std::nullopt;
        case ScriptCommandKind::Event:
            return RaiseEvent(command);
        case ScriptCommandKind::TapObject:
            return TapObject(command);
        case ScriptCommandKind::TapPoint:
            driver_.Tap(command.point);
            return std::nullopt;
        case ScriptCommandKind::Clock:
            if (driver_.Clock().JumpWall(command.seconds)) return std::nullopt;
            return At(command,
                      fmt::format("clock +{}: the wall clock cannot go that far", command.seconds));
        case ScriptCommandKind::TimeScale:
            timeScale_ = command.scale;
            driver_.Session().GetScene().GetTime().SetTimeScale(timeScale_);
            return std::nullopt;
        case ScriptCommandKind::Pause:
        case ScriptCommandKind::Resume:
            paused_ = command.kind == ScriptCommandKind::Pause;
            driver_.Session().SetPaused(paused_);
            return std::nullopt;
        case ScriptCommandKind::Restart: {
            if (auto error = Load()) return At(command, *error);
            return std::nullopt;
        }
        case ScriptCommandKind::Key:
            driver_.PressKey(command.key);
            return std::nullopt;
        case ScriptCommandKind::Game:
            return SetGame(command);
        case ScriptCommandKind::Screenshot:
            return Screenshot(command);
        case ScriptCommandKind::AdSkip:
        case ScriptCommandKind::AdFail:
            return EndAd(command);
        case ScriptCommandKind::AdReward:
            return AskReward(command);
        case ScriptCommandKind::Cheat:
            if (auto error = RunCheatCommand(command.cheat)) return At(command, *error);
            return std::nullopt;
        case ScriptCommandKind::Drag:
            Drag(command);
            return std::nullopt;
        case ScriptCommandKind::Wheel:
            Wheel(command);
            return std::nullopt;
        case ScriptCommandKind::Pinch:
            return Pinch(command);
        case ScriptCommandKind::State:
            // Flushed on both sides: what was printed earlier is out before the line, and a
            // program reading the output gets the state now instead of when the buffer fills.
            std::fflush(stdout);
            fmt::print("{}\n", ScriptStateLine(driver_.Session().GetScene(), driver_.Frame()));
            std::fflush(stdout);
            return std::nullopt;
        case ScriptCommandKind::Layout:
            return CheckLayout(command);
    }
    return std::nullopt;
}

// The report is printed with or without faults, so the elements behind an error stand above it in
// the output. Without a services controller or an ad network the banner height is 0 and only the
// edges of the screen count.
std::optional<std::string> ScriptRunner::CheckLayout(const ScriptCommand& command) {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    const Varnel::LocalAdNetwork* network = services ? services->AdNetwork() : nullptr;
    // As the window draws the strip: a shown banner while no full-screen ad covers it.
    const float banner = network && network->IsBannerShowing() && !network->Current()
                             ? services->Ads().GetBannerHeight()
                             : 0.0f;
    const LayoutReport report = CheckInterfaceLayout(
        driver_.Session().GetScene(), glm::vec2(driver_.Session().ScreenSize()), banner);
    std::fflush(stdout);
    fmt::print("{}", report.Text());
    std::fflush(stdout);
    if (report.Faults() == 0) return std::nullopt;
    return At(command, fmt::format("{} of the interface's elements leave the screen or meet the "
                                   "banner (listed above)",
                                   report.Faults()));
}

// The two commands differ in what they need: a failure is passed to the network even when no ad is
// on screen, while a skip is an error then.
std::optional<std::string> ScriptRunner::EndAd(const ScriptCommand& command) {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    Varnel::LocalAdNetwork* network = services ? services->AdNetwork() : nullptr;
    if (!network) return At(command, "no ad network runs (the services use their stand-ins)");
    if (command.kind == ScriptCommandKind::AdFail) {
        network->FailDisplay();
        return std::nullopt;
    }
    if (!network->Current()) return At(command, "ad skip: no full-screen ad is on screen");
    network->Close();
    return std::nullopt;
}

// Success here means only that the ad was asked for. Whether the reward was granted shows in the
// log, not in the script's result. The callbacks hold the line number by value, so they depend on
// neither the command nor this runner.
std::optional<std::string> ScriptRunner::AskReward(const ScriptCommand& command) {
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    if (!services) return At(command, "ad reward: no services controller runs");
    const int line = command.line;
    services->ShowRewardAds(
        [line] { Engine::Debug::Log(fmt::format("ad reward (line {}): granted", line)); },
        [line] { Engine::Debug::Log(fmt::format("ad reward (line {}): not granted", line)); },
        true);
    return std::nullopt;
}

// The sender, the values and the event bus are all settled before the event is raised, so a wrong
// path ends the command without any handler having run.
std::optional<std::string> ScriptRunner::RaiseEvent(const ScriptCommand& command) {
    const Engine::Scene& scene = driver_.Session().GetScene();
    Varnel::EventParam param;
    if (command.sender) {
        const FoundObject found = FindObject(scene, command.sender->path);
        if (!found.object) return At(command, "sender: " + found.error);
        std::string error;
        param.sender = EventSender(command.name, *found.object, error);
        if (!param.sender) return At(command, error);
    }
    // Entry i of the command's params fills slot pi, and a value the script left out keeps
    // EventParam's default. The table has five slots, so params must not hold more than five
    // entries.
    Varnel::EventValue* slots[] = {&param.p0, &param.p1, &param.p2, &param.p3, &param.p4};
    for (size_t i = 0; i < command.params.size(); ++i) {
        if (!command.params[i]) continue;
        std::string error;
        // The slot takes the type of the alternative held, with no conversion. An object path is
        // the exception: it is looked up now and the slot gets the object itself, so the path is
        // resolved in the scene as it stands when the event goes out.
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, ScriptObjectPath>) {
                    const FoundObject found = FindObject(scene, value.path);
                    if (found.object) {
                        *slots[i] = found.object;
                    } else {
                        error = fmt::format("p{}: {}", i, found.error);
                    }
                } else {
                    *slots[i] = value;
                }
            },
            *command.params[i]);
        if (!error.empty()) return At(command, error);
    }
    // Tested first, so that a scene without the bus becomes an error of the script's line.
    if (!Varnel::EventController::Instance()) return At(command, "the scene has no event bus");
    Varnel::EventController::RaiseEvent(command.name, param);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::TapObject(const ScriptCommand& command) {
    Engine::Scene& scene = driver_.Session().GetScene();
    const FoundObject found = FindObject(scene, command.name);
    if (!found.object) return At(command, found.error);
    // The rectangle is asked for before the collider, so an object that has both is tapped through
    // the interface.
    if (const auto* rect = found.object->GetComponent<Engine::RectTransform>()) {
        if (!Engine::IsOverlay(Engine::RootRect(*rect))) {
            return At(command,
                      fmt::format("\"{}\" is on a world canvas; tap it by X Y", command.name));
        }
        // A headless session lays the interface out only while the pointer is down: place it
        // now. Whatever lies above the centre takes the tap, as the player's finger would.
        Engine::UpdateInterfaceLayout(scene, glm::vec2(driver_.Session().ScreenSize()));
        // The tap goes to a point and not to the object, so success does not prove that the named
        // object received it.
        driver_.Tap(Engine::ScreenRect(*rect).Center());
        return std::nullopt;
    }
    const Engine::BoxCollider* collider = found.object->GetComponent<Engine::BoxCollider>();
    if (!collider) {
        return At(command, fmt::format("\"{}\" has no collider or interface rectangle to tap",
                                       command.name));
    }
    if (auto error = driver_.TapCollider(*collider)) return At(command, *error);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::SetGame(const ScriptCommand& command) {
    Varnel::Game* game = Varnel::Pool::Get<Varnel::Game>();
    if (auto error = SetGameField(*game, command.name, command.value)) return At(command, *error);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Screenshot(const ScriptCommand& command) {
    if (!screenshot_) {
        return At(command, "screenshot needs the window: run the script with siegeworks play");
    }
    if (auto error = screenshot_(driver_.Session(), command.name)) return At(command, *error);
    return std::nullopt;
}

// Replaces the whole touch list with finger 0, which keeps its number from press to release. No
// frame runs here; the caller has to step for the game to see the touch.
void ScriptRunner::Touch(glm::vec2 screen, Engine::TouchPhase phase) {
    driver_.Session().GetScene().GetInput().SetTouches({Engine::Touch{0, screen, {}, phase}});
}

// A press, FRAMES frames of even movement, then the release, each its own frame.
void ScriptRunner::Drag(const ScriptCommand& command) {
    Engine::Input& input = driver_.Session().GetScene().GetInput();
    // Asked once, so that the press, the moves and the release all go through the same kind of
    // input.
    const bool mobile = input.IsMobile();
    // Even steps along a straight line: from x 100 to x 300 in 4 frames the positions are 150,
    // 200, 250 and 300. Frame 0 is the press and is not computed here. With 0 frames the loop
    // below does not run, so there is no division by 0.
    const auto at = [&](int frame) {
        return command.point + (command.to - command.point) *
                                   (static_cast<float>(frame) / static_cast<float>(command.frames));
    };
    if (mobile) {
        Touch(command.point, Engine::TouchPhase::Began);
    } else {
        input.SetMousePosition(command.point);
        input.PressMouse(Engine::MouseButton::Left);
    }
    driver_.Step();
    for (int frame = 1; frame <= command.frames; ++frame) {
        if (mobile)
            Touch(at(frame), Engine::TouchPhase::Moved);
        else
            input.SetMousePosition(at(frame));
        driver_.Step();
    }
    // The last move has already reached the end point, so the mouse needs no new position, while a
    // touch has to state it again with its phase. A drag of 4 frames takes 6 steps in all.
    if (mobile)
        Touch(command.to, Engine::TouchPhase::Ended);
    else
        input.ReleaseMouse(Engine::MouseButton::Left);
    driver_.Step();
    // Takes the ended touch out of the list, which would otherwise still hold it at the next step.
    input.SetTouches({});
}

void ScriptRunner::Wheel(const ScriptCommand& command) {
    // Added before the step, so that the frame run by this command is the one that can read it.
    driver_.Session().GetScene().GetInput().AddScroll(command.notches);
    driver_.Step();
}

// Two fingers on a line through the screen's centre, their distance going from the first
// spread to the second over FRAMES frames.
std::optional<std::string> ScriptRunner::Pinch(const ScriptCommand& command) {
    Engine::Input& input = driver_.Session().GetScene().GetInput();
    if (!input.IsMobile()) {
        return At(command, "pinch needs the phone's input: run with --mobile");
    }
    const glm::vec2 centre = glm::vec2(driver_.Session().ScreenSize()) * 0.5f;
    // Sets both fingers in one list and runs one frame. On a screen 1080 pixels wide the centre is
    // at x 540, so a distance of 200 puts the fingers at 440 and 640.
    const auto fingers = [&](float distance, Engine::TouchPhase phase) {
        const glm::vec2 half{distance * 0.5f, 0.0f};
        input.SetTouches({Engine::Touch{0, centre - half, {}, phase},
                          Engine::Touch{1, centre + half, {}, phase}});
        driver_.Step();
    };
    fingers(command.spread.x, Engine::TouchPhase::Began);
    for (int frame = 1; frame <= command.frames; ++frame) {
        // The share runs from 1/frames to 1, so a spread from 100 to 300 over 4 frames passes 150,
        // 200 and 250 and arrives at 300 in the last moving frame.
        const float share = static_cast<float>(frame) / static_cast<float>(command.frames);
        fingers(command.spread.x + (command.spread.y - command.spread.x) * share,
                Engine::TouchPhase::Moved);
    }
    // The release repeats the final spread, so lifting the fingers adds no further change of
    // distance.
    fingers(command.spread.y, Engine::TouchPhase::Ended);
    input.SetTouches({});
    return std::nullopt;
}
