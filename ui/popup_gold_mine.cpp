/*
 * Opens the popup first, then fills its idle-gold panel.
 */
#include "ui/popup_gold_mine.h"

namespace Varnel {

void PopupGoldMine::Show() {
    BasePopupUI::Show();
    HandleUpdateGoldIdle();
}

}  // namespace Varnel
