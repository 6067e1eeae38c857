/*
 * Enters the group in Pool when EventController calls LocateGroup during start-up.
 */
#include "core/empty_group.h"

#include "core/pool.h"

namespace Varnel {

void EmptyGroup::LocateGroup() {
    Pool::Set(this);
}

}  // namespace Varnel
