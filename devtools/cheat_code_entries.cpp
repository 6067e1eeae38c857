// The panel's own entries: diagnostics, the save resets, forced crashes and errors, and the ad
// switches and counts. The game's entries are the cheat code controller's.

#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "core/controllers.h"
#include "core/pool.h"
#include "data/data_service.h"
#include "data/game.h"
#include "data/stored_keys.h"
#include "devtools/cheat_code.h"
#include "devtools/entry_input.h"
#include "engine/application.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "services/ads/applovin_module.h"
#include "services/controller/services_controller.h"
#include "services/support/module_controller.h"

namespace VarnelModules {

namespace {

using Varnel::ServicesController;

// Text, not a number: it only prefills the Time Scale input and goes through InputFloat like typed
// text. The scale in effect stays as it is until the entry is pressed.
constexpr std::string_view kTimeScaleDefault = "2";

// The values must follow the order of the labels of the "Force Crash!!!!!" dropdown, because its
// action casts the chosen value straight to this type: the second label, Segfault, arrives as 1.
enum class CrashKind { Abort = 0, Segfault = 1, FailedCheck = 2 };

// Turns the application's pointer into a reference, so the entries can chain calls on it without a
// null test of their own. It is looked up on each call and not kept.
Engine::StoredSettings& Store() {
    Engine::StoredSettings* store = Engine::Application::Store();
    ENGINE_CHECK(store, "the developer panel needs the application's stored settings");
    return *store;
}

// Can be null, so each caller in these entries tests the result before using it.
ServicesController* Services() {
    return Varnel::Controllers::Get<ServicesController>();
}

// Logs first, since nothing after the switch gets another chance to. Abort ends at once; the other
// kinds, and a value outside the enum, go on to the failed check below.
[[noreturn]] void Crash(CrashKind kind) {
    Engine::Debug::LogError(
        fmt::format("Developer panel: forced crash {}", static_cast<int>(kind)));
    switch (kind) {
        case CrashKind::Abort:
            std::abort();
        case CrashKind::Segfault:
            // raise() returns if the signal is ignored or its handler returns; the break then
            // leads to the failed check, so the crash still happens.
            std::raise(SIGSEGV);
            break;
        case CrashKind::FailedCheck:
            break;
    }
    ENGINE_CHECK(false, "Developer panel: forced crash by a failed check");
    // Keeps the [[noreturn]] promise even if the failed check above comes back.
    std::abort();
}

// Throws a different standard type per kind: runtime_error, out_of_range or logic_error. Null
// dereferences nothing; it leaves the switch and reaches the final throw, as would a value outside
// the enum.
[[noreturn]] void RaiseError(CheatCode::CheatCodeExceptionType kind) {
    switch (kind) {
        case CheatCode::CheatCodeExceptionType::Exception:
            throw std::runtime_error("Cheat Code Exception");
        case CheatCode::CheatCodeExceptionType::OutOfRange: {
            // at() checks its index, so asking an empty vector for element 1 throws
            // std::out_of_range, and the break after it is not reached.
            const std::vector<int> empty;
            (void)empty.at(1);
            break;
        }
        case CheatCode::CheatCodeExceptionType::Null:
            break;
    }
    throw std::logic_error("Cheat Code Exception: null reference");
}

}  // namespace

// AddAdEntries reads the stored settings while it builds its labels, so the application's store
// must exist by the time this runs. The other two groups touch the store only when an entry is
// pressed. The entry that needs the services is added by Start.
void CheatCode::AddBuiltInEntries() {
    AddDiagnosticEntries();
    AddDataEntries();
    AddAdEntries();
}

void CheatCode::AddDiagnosticEntries() {
    AddCheatCodeButton("Show Reporter", [this](CheatCodeParam&) {
        reporterShown_ = true;
        SetCheatCodeState(ShowCheatCodeState::Hide);
    });
    AddCheatCodeButton("Show FPS", [this](CheatCodeParam& entry) {
        fpsShown_ = !fpsShown_;
        entry.buttonText = fpsShown_ ? "Hide FPS" : "Show FPS";
    });
    // The level switches here whatever the build: the module host lets a desktop build log
    // everything at start, but the panel's switch must be able to quiet it too.
    AddCheatCodeButton("Toggle Debug Log", [](CheatCodeParam& entry) {
        Engine::Logger& log = Engine::Logger::Instance();
        // Decided from the filter in effect and not from the stored switch: if plain Log messages
        // are blocked now, this press opens the log, otherwise it narrows it to warnings. The
        // stored value then follows what was done.
        const bool everything = !log.Allows(Engine::LogType::Log);
        log.SetFilter(everything ? Engine::LogType::Exception : Engine::LogType::Warning);
        Store().SetInt(ModuleController::LOG_SWITCH_KEY, everything ? 1 : 0);
        Store().Save();
        entry.buttonText = std::string("Debug Log: ") + (everything ? "enabled" : "disabled");
    });
    AddCheatCodeButtonWithInput(
        "Time Scale",
        [this](CheatCodeParam& entry) {
            const float scale = InputFloat(entry);
            // Zero is accepted. A text such as "-0.5" throws before SetTimeScale, so the scale in
            // effect is left alone.
            if (scale < 0.0f) throw EntryInputError(fmt::format("time scale {} is below 0", scale));
            GetScene().GetTime().SetTimeScale(scale);
        },
        {InputParam{"", std::string(kTimeScaleDefault)}});
}

void CheatCode::AddDataEntries() {
    AddCheatCodeButton("RESET Player Data!!!!!", [this](CheatCodeParam&) { ResetPlayerData(); });
    AddCheatCodeButtonWithDropdown(
        "Force Crash!!!!!",
        [](CheatCodeParam& entry) { Crash(static_cast<CrashKind>(entry.dropdownParam.value)); },
        {"Abort", "Segfault", "FailedCheck"}, 0);
    // The action casts the dropdown's value to CheatCodeExceptionType, so the labels must stay in
    // the order of that enum's values.
    AddCheatCodeButtonWithDropdown(
        "Create Exception!!!!!",
        [](CheatCodeParam& entry) {
            RaiseError(static_cast<CheatCodeExceptionType>(entry.dropdownParam.value));
        },
        {"Exception", "OutOfRange", "Null"}, 0);
    AddCheatCodeButton("RESET Player Data but same AB test",
                       [this](CheatCodeParam&) { ResetPlayerDataWithoutChangeAb(); });
}

// Flips a 0/1 setting, saves it at once and rewrites the label with the new value. A key not
// stored yet reads as 0, so the first press stores 1; a stored value other than 0, say 5, goes to
// 0.
void CheatCode::ToggleStoredSwitch(CheatCodeParam& entry, std::string_view key,
                                   std::string_view format) {
    const int value = Store().GetInt(key, 0) == 0 ? 1 : 0;
    Store().SetInt(key, value);
    Store().Save();
    entry.buttonText = fmt::format(fmt::runtime(format), value);
}

// Labels and input texts are filled from the stored values when the entries are built. The label
// formats are views of string literals, which outlive this function, so the actions can keep them
// by value.
void CheatCode::AddAdEntries() {
    constexpr std::string_view verbose = "Applovin Verbose Log: {0}";
    AddCheatCodeButton(
        fmt::format(fmt::runtime(verbose), Store().GetInt(APPLOVIN_VERBOSE_LOGGING, 0)),
        [this, verbose](CheatCodeParam& entry) {
            ToggleStoredSwitch(entry, APPLOVIN_VERBOSE_LOGGING, verbose);
        });
    const auto count = [](std::string_view title, std::string_view eventId) {
        return std::pair{title, Varnel::StoredKeys::EventCountKey(eventId)};
    };
    for (const auto& [title, key] : {count("Set count inter ad", "show_full_ad"),
                                     count("Set count reward ad", "show_reward_ad")}) {
        // The action takes its own copy of the key, because the list the loop runs over is gone
        // when the button is pressed.
        AddCheatCodeButtonWithInput(title,
                                    [key = key](CheatCodeParam& entry) {
                                        const int value = InputInt(entry);
                                        Store().SetInt(key, value);
                                        Store().Save();
                                    },
                                    {InputParam{"", fmt::format("{}", Store().GetInt(key, 0))}});
    }
    AddCheatCodeButton("Applovin MAX Mediation Debugger", [this](CheatCodeParam&) {
        ServicesController* services = Services();
        // The cast gives null when the running ad module is another type. That case, missing
        // services and an AppLovin module not yet initialised all end in the same warning.
        const auto* mediation =
            services ? dynamic_cast<const Varnel::ApplovinModule*>(&services->Ads()) : nullptr;
        if (!mediation || !mediation->IsInit()) {
            Engine::Debug::LogWarning("Developer panel: the ad mediation is not started yet");
            return;
        }
        mediationDebuggerShown_ = true;
    });
    constexpr std::string_view sandbox = "Adjust Sandbox: {0}";
    AddCheatCodeButton(
        fmt::format(fmt::runtime(sandbox), Store().GetInt(Varnel::StoredKeys::ADJUST_SANDBOX, 0)),
        [this, sandbox](CheatCodeParam& entry) {
            ToggleStoredSwitch(entry, Varnel::StoredKeys::ADJUST_SANDBOX, sandbox);
        });
}

// Adds the one entry whose starting text comes from the live services; without them the entry is
// left out. Its action looks the services up again on each press and does not hold on to the
// pointer found here.
void CheatCode::Start() {
    ServicesController* services = Services();
    if (!services) return;
    AddCheatCodeButtonWithInput("Set Rev all ad",
                                [](CheatCodeParam& entry) {
                                    const float value = InputFloat(entry);
                                    if (ServicesController* current = Services())
                                        current->SetRevAllAd(value);
                                },
                                {InputParam{"", fmt::format("{}", services->GetRevAllAd())}});
}

// [SECTION] Resets

void CheatCode::ResetPlayerData() {
    // Marks the pooled game record before the data goes, so the flag is already set while the
    // application quits.
    Varnel::Pool::Get<Varnel::Game>()->isDebugReset = true;
    // The panel's own switches and ad counts live in this store too, so they go with the rest.
    // Save comes before Quit so that the deletion is written out.
    Store().DeleteAll();
    Store().Save();
    Engine::Debug::LogWarning("Developer panel: every stored setting deleted; quitting");
    Engine::Application::Quit();
}

// Narrower than ResetPlayerData: it overwrites the one save record with an empty text through the
// secure data service and makes no call to delete the other stored settings.
void CheatCode::ResetPlayerDataWithoutChangeAb() {
    Varnel::Pool::Get<Varnel::Game>()->isDebugReset = true;
    if (ServicesController* services = Services()) {
        Varnel::IDataService& secure = services->DataSecure();
        secure.SetString(Varnel::StoredKeys::PLAYER_DATA_KEY, "");
        secure.Save();
    }
    Engine::Debug::LogWarning("Developer panel: the save record emptied; quitting");
    Engine::Application::Quit();
}

}  // namespace VarnelModules
