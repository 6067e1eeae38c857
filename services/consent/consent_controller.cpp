/*
 * Runs the consent step around onGetDone_, which is set while the step waits and emptied by
 * Finish. StartGetConsent builds the service, starts a silence timer and asks; the answer arrives
 * in OnConsentState, while silence leads to ShowPanel, whose accept button records consent and
 * finishes. The timer and the answer can come in either order, so both check onGetDone_ first.
 * Setup has to be called before StartGetConsent, which reads setup_.
 */
#include "services/consent/consent_controller.h"

#include "core/controllers.h"
#include "engine/application.h"
#include "engine/build_settings.h"
#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "services/consent/applovin_consent_module.h"
#include "services/consent/consent_mock.h"
#include "services/controller/services_controller.h"

namespace Varnel {

// Written out because the unique_ptr member rules out a defaulted copy. A copy made during a wait
// gets no callback, so it is not waiting itself.
ConsentController::ConsentController(const ConsentController& other)
    : ConsentGate(other),
      canvasConsent(other.canvasConsent),
      loadingObj(other.loadingObj),
      panelConsent(other.panelConsent),
      btnConsentURL(other.btnConsentURL),
      btnAccept(other.btnAccept),
      setup_(other.setup_) {}

void ConsentController::StartGetConsent(std::function<void()> onGetDone) {
    onGetDone_ = std::move(onGetDone);
    SetObjectActive(canvasConsent, true);
    SetObjectActive(panelConsent, false);
    SetObjectActive(loadingObj, true);

    Engine::StoredSettings* store = setup_.store ? setup_.store : Engine::Application::Store();
    ENGINE_CHECK(store, "ConsentController needs Setup(), or the application's stored settings");
    // The build settings are read only if the setup leaves out the SDK start or the privacy page.
    const bool isBuildNeeded = !setup_.startSdk || !setup_.privacyPageUrl;
    const Engine::BuildSettings settings =
        isBuildNeeded ? Engine::BuildSettings::Load(Engine::Application::ContentPath() /
                                                    Engine::BuildSettings::kContentPath)
                      : Engine::BuildSettings();
    privacyUrl_ =
        setup_.privacyPageUrl ? *setup_.privacyPageUrl : settings.GetString(PRIVACY_URL_SETTING);
    if (setup_.isMock) {
        m_ConsentService = std::make_unique<ConsentMock>(*store);
    } else {
        ServicesController* services = Services();
        const ServicesConfig* config = services ? &services->GetConfig() : nullptr;
        // Compares addresses, not contents: this is true only when GetPlatformVersion refers to
        // the versionIOS member itself. Without a services controller it is false and the module
        // keeps its default configuration, as Init is skipped.
        const bool isIOS = config && &config->GetPlatformVersion() == &config->versionIOS;
        auto module = std::make_unique<ApplovinConsentModule>(
            *store,
            setup_.startSdk ? *setup_.startSdk
                            : LocalConsentSdk(*this, settings,
                                              LocalConsentDef::FromBuildSettings(
                                                  settings, Engine::Application::Info().isDevice)),
            isIOS);
        if (config) module->Init(config->ApplovinConfig);
        m_ConsentService = std::move(module);
    }
    // Started before the check because CheckConsent may answer within the call; Finish can then
    // stop the timer. In the other order it would be started after the step had ended.
    StartRoutine(IEWaitForSilence());
    m_ConsentService->CheckConsent([this](bool isHaveConsent) { OnConsentState(isHaveConsent); });
}

Engine::Routine ConsentController::IEWaitForSilence() {
    co_await Engine::WaitForSecondsRealtime(kSilenceSeconds);
    // Nothing is left to do if the step has finished or the panel is already showing.
    if (!onGetDone_ || (panelConsent && panelConsent->ActiveSelf())) co_return;
    Engine::Debug::LogWarning("Consent: the ad SDK did not answer; asking the player");
    ShowPanel();
}

void ConsentController::OnConsentState(bool isHaveConsent) {
    // Ignores an answer that comes after the step has ended. One that comes while the panel is up
    // still counts: true finishes the step without a press of the button, false shows the same
    // panel again.
    if (!onGetDone_) return;
    if (isHaveConsent) {
        // A service may answer true without writing a record, so it is written here; if one
        // exists, the same value is stored again.
        m_ConsentService->SetAcceptConsent();
        Finish();
        return;
    }
    ShowPanel();
}

void ConsentController::ShowPanel() {
    SetObjectActive(panelConsent, true);
    SetObjectActive(loadingObj, false);
    SetEvent(btnConsentURL, [this] {
        if (privacyUrl_.empty()) {
            Engine::Debug::LogWarning("Consent: this build names no privacy page");
            return;
        }
        Engine::Application::OpenURL(privacyUrl_);
    });
    SetEvent(btnAccept, [this] {
        m_ConsentService->SetAcceptConsent();
        Finish();
    });
}

void ConsentController::Finish() {
    StopAllRoutines();
    SetObjectActive(canvasConsent, false);
    // The callback is taken out before it runs, so IsWaiting is already false inside it, a second
    // Finish does not run it again, and it may start a new consent step without having its
    // callback cleared afterwards.
    if (auto done = std::exchange(onGetDone_, {})) done();
}

void ConsentController::Update() {
    if (!loadingObj || !loadingObj->ActiveInHierarchy()) return;
    // Unscaled time keeps the spinner turning when game time is paused; a frame of 0.02 s turns it
    // by 150 * 0.02 = 3 degrees.
    loadingObj->GetTransform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f),
                                      kSpinDegreesPerSecond * GetTime().UnscaledDeltaTime());
}

}  // namespace Varnel
