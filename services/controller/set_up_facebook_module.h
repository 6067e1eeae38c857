#pragma once
// The start of the app-events SDK; the answer comes on the main thread. On a desktop the SDK is
// a LocalSdk whose readiness is a setting of the run.

#include <string_view>

#include "services/controller/local_sdk.h"
#include "services/controller/set_up_sdk_service.h"

namespace Varnel {

class SetUpFacebookModule final : public ISetUpSdkService {
public:
    SetUpFacebookModule(Engine::Behaviour& host, LocalSdkDef sdk)
        : host_(host), sdk_(std::move(sdk)) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }
    bool IsSdkInitialized() const { return sdk_.IsInitialized(); }
    // The SDK's advertiser flags, set once its start has finished.
    void SetAdvertiserTracking(bool isEnabled) { advertiserTracking_ = isEnabled; }
    bool AdvertiserTracking() const { return advertiserTracking_; }
    // The SDK's purchase event; on a desktop it is written to the log.
    void LogPurchase(float valueToSum, std::string_view currency);
    int PurchaseCount() const { return purchaseCount_; }

private:
    Engine::Behaviour& host_;
    LocalSdk sdk_;
    SdkState m_State = SdkState::NotInit;
    bool advertiserTracking_ = false;
    int purchaseCount_ = 0;
};

}  // namespace Varnel
