#include "battle/stage_component.h"

namespace Varnel {

int StageComponent::GetCurMilestoneCache(int lane) const {
    const auto it = curMilestoneByLane_.find(lane);
    return it == curMilestoneByLane_.end() ? 0 : it->second;
}

void StageComponent::SetCurMilestoneCache(int lane, int milestone) {
    curMilestoneByLane_[lane] = milestone;
}

}  // namespace Varnel
