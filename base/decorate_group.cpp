#include "base/decorate_group.h"

#include "core/pool.h"

namespace Varnel {

void DecorateGroup::LocateGroup() {
    Pool::Set(this);
}

}  // namespace Varnel
