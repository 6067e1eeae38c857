/*
 * Answers a check within the call from the presence of the stored key, the same key
 * ApplovinConsentModule uses, so over one store each sees the other's record.
 */
#include "services/consent/consent_mock.h"

#include "engine/log.h"
#include "engine/stored_settings.h"

namespace Varnel {

void ConsentMock::CheckConsent(std::function<void(bool)> onConsentState) {
    if (onConsentState) onConsentState(IsHaveConsent());
}

bool ConsentMock::IsHaveConsent() const {
    return store_.HasKey(IS_ACCEPT_CONSENT);
}

void ConsentMock::SetAcceptConsent() {
    store_.SetInt(IS_ACCEPT_CONSENT, 1);
    if (!store_.Save()) Engine::Debug::LogWarning("Consent: the settings were not saved");
}

}  // namespace Varnel
