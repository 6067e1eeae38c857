#include "ui/ui_group.h"

#include "core/pool.h"

namespace Varnel {

void UIGroup::LocateGroup() {
    Pool::Set(this);
}

UIGroup* GameBehaviour::UI() const {
    return Pool::Get<UIGroup>();
}

}  // namespace Varnel
