#pragma once
// ISetUpSdkService: the start-up of one outside SDK.

#include <functional>

namespace Varnel {

enum class SdkState { NotInit = 0, Initializing = 1, Initialized = 2, FailInit = 3 };

class ISetUpSdkService {
public:
    virtual ~ISetUpSdkService() = default;
    // The callback (may be empty) gets whether the SDK is ready, on the main thread.
    virtual void Init(std::function<void(bool)> callback) = 0;
    virtual SdkState GetState() const = 0;
    virtual bool IsReady() const { return GetState() == SdkState::Initialized; }
};

}  // namespace Varnel
