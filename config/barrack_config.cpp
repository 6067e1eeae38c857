/*
 * Reads one level across four parallel lists: squadSize alone sets the range, and a list shorter
 * than that gives zero at the indices it lacks.
 */
#include "config/barrack_config.h"

#include <algorithm>

namespace Varnel {
namespace {

template <class T>
T At(const std::vector<T>& values, int index) {
    return index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : T{};
}

}  // namespace

BarrackLevel BarrackConfig::LevelAt(int level) const {
    if (squadSize.empty()) return {};
    const int i = std::clamp(level, 0, maxIndex());
    return {At(upgradeCost, i), At(upgradeTime, i), At(squadSize, i), At(trainTime, i)};
}

}  // namespace Varnel
