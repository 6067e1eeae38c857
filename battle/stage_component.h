#pragma once
// The stage instance of a level. For now it holds what every fighting object asks of it: the
// current milestone of each lane.

#include <unordered_map>

#include "battle/base_component.h"

namespace Varnel {

class StageComponent : public BaseComponent {
public:
    int GetCurMilestoneCache(int lane) const;  // 0 for a lane it does not know
    void SetCurMilestoneCache(int lane, int milestone);

private:
    std::unordered_map<int, int> curMilestoneByLane_;
};

}  // namespace Varnel
