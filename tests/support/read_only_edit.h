#pragma once
// Write access to a read-only field, for fixtures that stage by hand a state the owner's
// operations never make (a shuffled list, one list alone, a lock set without a purchase).

#include "core/read_only.h"

namespace Varnel {

struct ReadOnlyTestAccess {
    template <class T, class Owner>
    static T& Edit(ReadOnly<T, Owner>& field) {
        return field.Edit();
    }
};

}  // namespace Varnel

namespace Testing {

template <class T, class Owner>
T& Edit(Varnel::ReadOnly<T, Owner>& field) {
    return Varnel::ReadOnlyTestAccess::Edit(field);
}

}  // namespace Testing
