#pragma once
// One step of the enemy side: the structures that stand at it, of any lane and kind.

#include <vector>

namespace Varnel {

class BaseEnemyBuildding;

struct Milestone {
    std::vector<BaseEnemyBuildding*> listStructure;
};

}  // namespace Varnel
