#pragma once
// The desktop stand-in of the ad-mediation SDK's consent answer: what its start reports about
// the consent dialog is a setting of the run. A player's window asks ("unknown"); a developer's
// headless run needs no asking ("does not apply") unless told to ask; "silent" never answers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class BuildSettings;
}

namespace Varnel {

enum class ConsentDialogState { DoesNotApply, Unknown, Applies };

std::string_view ConsentDialogStateName(ConsentDialogState state);  // "does not apply", ...
// "does not apply", "unknown", "applies", and "ask" for "unknown"; none for anything else.
std::optional<ConsentDialogState> ParseConsentDialogState(std::string_view text);

struct LocalConsentDef {
    static constexpr std::string_view STATE_SETTING = "consentState";  // SIEGEWORKS_CONSENT_STATE
    static constexpr std::string_view kSilent = "silent";

    std::optional<ConsentDialogState> state = ConsentDialogState::Unknown;  // none: silent

    // The setting when the build or the environment gives one, else by the run: "unknown" on a
    // device, "does not apply" elsewhere. A bad value logs one line and takes the default.
    static LocalConsentDef FromBuildSettings(const Engine::BuildSettings& settings, bool isDevice);
};

// Starts the SDK with key and reports its consent-dialog state (at once, or never when silent).
using ConsentSdkStart =
    std::function<void(const std::string& key, std::function<void(ConsentDialogState)> onStarted)>;
ConsentSdkStart LocalConsentSdk(LocalConsentDef def);

}  // namespace Varnel
