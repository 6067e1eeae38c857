#pragma once
// How the server clock is used: never, required, or asked with the device clock as fallback.

namespace Varnel {

enum class TimeCheckType { AllOffline = 0, AllOnline = 1, Mix = 2 };

}  // namespace Varnel
