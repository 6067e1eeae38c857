/*
 * Plays the part of the ad SDK's start for the consent step. FromBuildSettings settles which
 * dialog state to report, and LocalConsentSdk returns a function that reports it, at once or when
 * its LocalAdNetwork announces its start. A definition without a state means silence: the callback
 * is never run, which leaves ConsentController to its own timer.
 */
#include "services/consent/local_consent_sdk.h"

#include <fmt/format.h>

#include "engine/build_settings.h"
#include "engine/log.h"
#include "services/platform/local_ad_network.h"

namespace Varnel {

std::string_view ConsentDialogStateName(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::DoesNotApply:
            return "does not apply";
        case ConsentDialogState::Unknown:
            return "unknown";
        case ConsentDialogState::Applies:
            return "applies";
    }
    return "unknown";
}

// Matches exactly, so "Applies" with a capital gives nullopt. "ask" is a second spelling of
// unknown, and ConsentDialogStateName does not give it back.
std::optional<ConsentDialogState> ParseConsentDialogState(std::string_view text) {
    if (text == "does not apply") return ConsentDialogState::DoesNotApply;
    if (text == "unknown" || text == "ask") return ConsentDialogState::Unknown;
    if (text == "applies") return ConsentDialogState::Applies;
    return std::nullopt;
}

LocalConsentDef LocalConsentDef::FromBuildSettings(const Engine::BuildSettings& settings,
                                                   bool isDevice) {
    LocalConsentDef def;
    // On a device the player is asked by default, elsewhere not; an absent or empty setting keeps
    // this.
    def.state = isDevice ? ConsentDialogState::Unknown : ConsentDialogState::DoesNotApply;
    if (!settings.HasKey(STATE_SETTING)) return def;
    const std::string text = settings.GetString(STATE_SETTING);
    if (text.empty()) return def;
    if (text == kSilent) {
        // No state at all is how silence is expressed, unlike Unknown, which is an answer.
        def.state.reset();
    } else if (const auto state = ParseConsentDialogState(text)) {
        def.state = state;
    } else {
        // A misspelt setting is reported and the default stays, so it can never silence the answer
        // by accident.
        Engine::Debug::LogError(fmt::format(
            "Build settings: {}: key \"{}\" is not \"does not apply\", \"unknown\", \"applies\", "
            "\"ask\" or \"silent\"; the run's default is taken",
            settings.File().string(), STATE_SETTING));
    }
    return def;
}

namespace {

// The network and the wait for its start, for as long as the start function lives.
struct ConsentStart {
    ConsentStart(Engine::Behaviour& host, LocalAdNetworkDef networkDef, LocalConsentDef def)
        : network(host, std::move(networkDef)), consent(def) {}
    LocalAdNetwork network;
    LocalConsentDef consent;
    // Declared last, so it is destroyed before the network it is connected to.
    Engine::Subscription onStarted;
};

}  // namespace

ConsentSdkStart LocalConsentSdk(Engine::Behaviour& host, const Engine::BuildSettings& settings,
                                LocalConsentDef def) {
    // Shared, so copies of the returned function use one network and one subscription.
    auto start =
        std::make_shared<ConsentStart>(host, LocalAdNetworkDef::FromBuildSettings(settings), def);
    return [start](const std::string& key, std::function<void(ConsentDialogState)> onStarted) {
        // A network that starts without delay answers at once, so a run that needs no asking
        // starts the game within the first frame, as it did before the consent step.
        if (start->network.Def().initDelaySeconds <= 0.0f) {
            // With no delay the key is not used and the network is not started; a silent
            // definition returns without an answer here too.
            if (onStarted && start->consent.state) onStarted(*start->consent.state);
            return;
        }
        start->network.SetSdkKey(key);
        // Connected before InitializeSdk so that the start cannot be missed. The handler holds a
        // raw pointer because start owns the network that holds the handler; a shared pointer
        // there would form a cycle and keep both alive.
        start->onStarted = start->network.OnSdkInitialized.Connect(
            [raw = start.get(), onStarted = std::move(onStarted)] {
                if (onStarted && raw->consent.state) onStarted(*raw->consent.state);
            });
        // A silent definition leaves the network uninitialized, as there would be nothing to
        // report.
        if (start->consent.state) start->network.InitializeSdk();
    };
}

}  // namespace Varnel
