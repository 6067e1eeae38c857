#include "ui/base_ui.h"

namespace Varnel {

void BaseUI::Show() {
    SetObjectActive(&GetGameObject(), true);
}

}  // namespace Varnel
