#pragma once
// The consent step before the game starts, on its own full-screen canvas: a spinner while the
// consent service answers, then either done (consent on record, or not needed) or the consent
// panel with the privacy page and the accept button; the game waits for the accept. A service
// that stays silent for kSilenceSeconds (real) shows the panel, as a missing SDK key does.

#include <functional>
#include <memory>
#include <string>

#include "core/consent_gate.h"
#include "services/consent/consent_service.h"
#include "services/consent/local_consent_sdk.h"

namespace Engine {
class Button;
class GameObject;
class StoredSettings;
}  // namespace Engine

namespace Varnel {

struct ConsentSetup {
    Engine::StoredSettings* store = nullptr;    // null: the application's
    std::optional<ConsentSdkStart> startSdk;    // none: the local SDK with the build's settings
    std::optional<std::string> privacyPageUrl;  // none: the build's "privacyPageUrl"
    bool isMock = false;                        // ConsentMock instead of the mediation SDK's
};

class ConsentController : public ConsentGate {
public:
    static constexpr float kSpinDegreesPerSecond = 150.0f;  // unscaled time
    static constexpr float kSilenceSeconds = 10.0f;         // real time
    static constexpr std::string_view PRIVACY_URL_SETTING = "privacyPageUrl";

    Engine::GameObject* canvasConsent = nullptr;
    Engine::GameObject* loadingObj = nullptr;
    Engine::GameObject* panelConsent = nullptr;
    Engine::Button* btnConsentURL = nullptr;
    Engine::Button* btnAccept = nullptr;

    ConsentController() = default;
    ConsentController(const ConsentController& other);  // the references and setup, no service

    void Setup(ConsentSetup setup) { setup_ = std::move(setup); }  // before the start

    // The services controller's configuration gives the SDK key; onGetDone runs once.
    void StartGetConsent(std::function<void()> onGetDone) override;
    void Update() override;  // turns the spinner

    const IConsentService* ConsentService() const { return m_ConsentService.get(); }
    bool IsWaiting() const { return static_cast<bool>(onGetDone_); }

private:
    void OnConsentState(bool isHaveConsent);
    void ShowPanel();
    void Finish();
    Engine::Routine IEWaitForSilence();

    ConsentSetup setup_;
    std::unique_ptr<IConsentService> m_ConsentService;
    std::function<void()> onGetDone_;
    std::string privacyUrl_;
};

}  // namespace Varnel
