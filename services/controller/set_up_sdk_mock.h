/*
 * Answers true inside the Init call itself and reports Initialized even before it, so callers
 * never wait.
 */
#pragma once
// Always ready.

#include "services/controller/set_up_sdk_service.h"

namespace Varnel {

class SetUpSdkMock final : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override {
        if (callback) callback(true);
    }
    SdkState GetState() const override { return SdkState::Initialized; }
};

}  // namespace Varnel
