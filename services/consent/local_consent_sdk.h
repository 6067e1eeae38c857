#pragma once
// The consent answer of the desktop ad network's start: what it reports about the consent
// dialog is a run setting beside the network's own ("adsConsentState"). A player's window asks
// ("unknown"); a developer's headless run needs no asking ("does not apply") unless told to ask;
// "silent" never reports its start.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Behaviour;
class BuildSettings;
}  // namespace Engine

namespace Varnel {

enum class ConsentDialogState { DoesNotApply, Unknown, Applies };

std::string_view ConsentDialogStateName(ConsentDialogState state);  // "does not apply", ...
// "does not apply", "unknown", "applies", and "ask" for "unknown"; none for anything else.
std::optional<ConsentDialogState> ParseConsentDialogState(std::string_view text);

struct LocalConsentDef {
    static constexpr std::string_view STATE_SETTING = "adsConsentState";
    static constexpr std::string_view kSilent = "silent";

    std::optional<ConsentDialogState> state = ConsentDialogState::Unknown;  // none: silent

    // The setting when the build or the environment gives one, else by the run: "unknown" on a
    // device, "does not apply" elsewhere. A bad value logs one line and takes the default.
    static LocalConsentDef FromBuildSettings(const Engine::BuildSettings& settings, bool isDevice);
};

// Starts the SDK with key and reports its consent-dialog state (at once, or never when silent).
using ConsentSdkStart =
    std::function<void(const std::string& key, std::function<void(ConsentDialogState)> onStarted)>;
// Starts a desktop ad network of the run's settings (its delays on host's routines, so host must
// outlive it) with the key, and reports def's state when it has started: at once when the
// network's start has no delay.
ConsentSdkStart LocalConsentSdk(Engine::Behaviour& host, const Engine::BuildSettings& settings,
                                LocalConsentDef def);

}  // namespace Varnel
