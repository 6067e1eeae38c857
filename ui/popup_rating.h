#pragma once
// The rating request, offered at levels 3, 6 and 9 until the player answers: "no thanks", or
// the store's page of this game. Either answer ends the requests.

#include <string>
#include <string_view>

#include "ui/base_popup_ui.h"

namespace Engine {
class Button;
}

namespace Varnel {

class PopupRating : public BasePopupUI {
public:
    static constexpr std::string_view STORE_URL_SETTING = "storeUrl";  // build setting

    Engine::Button* m_BtnNoThanks = nullptr;
    Engine::Button* m_BtnLoveIt = nullptr;

    void SetEventUI() override;  // the close button; no thanks, love it
    void NoThank();              // answered; closes
    void LoveIt();               // the store's page of the game; answered; closes

    // storeUrl with the query id = identifier (percent-encoded), after its own query if any.
    static std::string StoreUrl(std::string_view storeUrl, std::string_view identifier);
};

}  // namespace Varnel
