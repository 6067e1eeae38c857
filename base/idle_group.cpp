#include "base/idle_group.h"

#include "core/pool.h"

namespace Varnel {

void IdleGroup::LocateGroup() {
    Pool::Set(this);
}

IdleGroup* GameBehaviour::Idle() const {
    return Pool::Get<IdleGroup>();
}

}  // namespace Varnel
