/*
 * Answers a consent check from the stored settings or, failing that, from the dialog state the SDK
 * reports. CheckConsent parks the callback in m_OnConsentState and OnSdkStarted takes it out
 * again, whether the SDK calls it or CheckConsent does for want of a key. Init has to come first,
 * because the key is read from the configuration it copies.
 */
#include "services/consent/applovin_consent_module.h"

#include "engine/log.h"
#include "engine/stored_settings.h"

namespace Varnel {

namespace {

void Trim(std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // The tail goes first so that the index in first stays valid: " ab " becomes " ab", then "ab".
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    text.erase(0, first);
}

}  // namespace

ApplovinConsentModule::ApplovinConsentModule(Engine::StoredSettings& store,
                                             ConsentSdkStart startSdk, bool isIOS)
    : store_(store), startSdk_(std::move(startSdk)), isIOS_(isIOS) {}

bool ApplovinConsentModule::IsHaveConsent() const {
    // The presence of the key is the record; its value is not read.
    return store_.HasKey(IS_ACCEPT_CONSENT);
}

void ApplovinConsentModule::SetAcceptConsent() {
    store_.SetInt(IS_ACCEPT_CONSENT, 1);
    if (!store_.Save()) Engine::Debug::LogWarning("Consent: the settings were not saved");
}

void ApplovinConsentModule::CheckConsent(std::function<void(bool)> onConsentState) {
    if (IsHaveConsent()) {
        if (onConsentState) onConsentState(true);
        return;
    }
    std::string& key = isIOS_ ? m_ApplovinConfig.ios.appID : m_ApplovinConfig.android.appID;
    Trim(key);
    // Stored before the SDK is started, because the start function may answer within the call.
    m_OnConsentState = std::move(onConsentState);
    if (key.empty() || !startSdk_) {
        Engine::Debug::LogError("Applovin ID null, cannot init SDK for Consent");
        OnSdkStarted(ConsentDialogState::Unknown);
        return;
    }
    // The weak pointer expires with the module, so an answer that arrives after its destruction
    // returns without touching this.
    startSdk_(key, [alive = std::weak_ptr<int>(alive_), this](ConsentDialogState state) {
        if (alive.lock()) OnSdkStarted(state);
    });
}

void ApplovinConsentModule::OnSdkStarted(ConsentDialogState state) {
    auto onConsentState = std::exchange(m_OnConsentState, {});  // one answer per check
    // A repeated answer finds the callback already taken and stops here, before anything is
    // recorded.
    if (!onConsentState) return;
    const bool isDoesNotApply = state == ConsentDialogState::DoesNotApply;
    if (isDoesNotApply) SetAcceptConsent();
    onConsentState(isDoesNotApply);
}

}  // namespace Varnel
