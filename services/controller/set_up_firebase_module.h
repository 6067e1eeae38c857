#pragma once
// The start of the analytics SDK: its dependency check runs once; the answer comes on the main
// thread. On a desktop the SDK is a LocalSdk whose readiness is a setting of the run.

#include "services/controller/local_sdk.h"
#include "services/controller/set_up_sdk_service.h"

namespace Varnel {

class SetUpFirebaseModule final : public ISetUpSdkService {
public:
    // host runs the delayed answer; it must outlive the module's start.
    SetUpFirebaseModule(Engine::Behaviour& host, LocalSdkDef sdk)
        : host_(host), sdk_(std::move(sdk)) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }

private:
    Engine::Behaviour& host_;
    LocalSdk sdk_;
    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_CallBack;
};

}  // namespace Varnel
