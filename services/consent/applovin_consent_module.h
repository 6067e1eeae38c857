#pragma once
// The consent service over the ad-mediation SDK: consent on record is answered at once; else
// the SDK is started with its key and its consent-dialog state decides: "does not apply" is
// recorded without asking, "unknown" and "applies" ask the player. Without a key the player is
// asked.

#include <functional>
#include <memory>

#include "services/ads/ads_config.h"
#include "services/consent/consent_service.h"
#include "services/consent/local_consent_sdk.h"

namespace Engine {
class StoredSettings;
}

namespace Varnel {

class ApplovinConsentModule final : public IConsentService {
public:
    // store must outlive the module; isIOS picks the ios entry of the configuration.
    ApplovinConsentModule(Engine::StoredSettings& store, ConsentSdkStart startSdk,
                          bool isIOS = false);

    void Init(const AdsConfig& adsConfig) { m_ApplovinConfig = adsConfig; }
    void CheckConsent(std::function<void(bool)> onConsentState) override;
    bool IsHaveConsent() const override;
    void SetAcceptConsent() override;

private:
    void OnSdkStarted(ConsentDialogState state);

    Engine::StoredSettings& store_;
    ConsentSdkStart startSdk_;
    bool isIOS_ = false;
    AdsConfig m_ApplovinConfig;
    std::function<void(bool)> m_OnConsentState;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the SDK's answer checks it
};

}  // namespace Varnel
