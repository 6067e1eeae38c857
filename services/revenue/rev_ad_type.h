#pragma once
// The ad kinds whose counts and revenue the services record follows separately.

namespace Varnel {

enum class RevAdType { BANNER = 0, INTER = 1, REWARD = 2, INTER_N_REWARD = 3 };

}  // namespace Varnel
