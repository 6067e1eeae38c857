#include "base/decorate_group.h"

#include "core/pool.h"

namespace Varnel {

void DecorateGroup::LocateGroup() {
    Pool::Set(this);
}

void DecorateGroup::OnUpdate(float deltaTime) {
    ++updateCalls;
    updatedSeconds += deltaTime;
}

void DecorateGroup::SetDefaultTheme() {
    ++defaultThemeCalls;
}

}  // namespace Varnel
