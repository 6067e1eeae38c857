#pragma once
// The unit choice: one card per unlocked kind for the selected barrack, then the locked kinds
// (one may be a mystery card) and placeholder cards. A choice closes it; the ally controller
// then changes the barrack's kind, closes every popup and zooms out.

#include <vector>

#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class UnitChooseSpawn;
class UnitUnavailable;

class PopupChooseUnitSpawn : public BasePopupUI {
public:
    static constexpr float CONTENT_WIDTH = 880.0f;
    static constexpr float CONTENT_HEIGHT_ALL = 1178.0f;  // every kind unlocked, no placeholders
    static constexpr float CONTENT_HEIGHT = 800.0f;

    std::vector<UnitUnavailable*> m_ListUnitUnavailable;
    Engine::ScrollRect* m_ScrollRect2 = nullptr;
    Engine::GameObject* transUnitAvailable = nullptr;  // parent of the choice cards
    std::vector<UnitChooseSpawn*> listItemAvailable;   // filled at start-up
    Engine::GameObject* m_Line2Obj = nullptr;
    Engine::GameObject* m_UnAvailableObj = nullptr;  // the locked section
    Engine::RectTransform* m_RectContent = nullptr;
    std::vector<Engine::GameObject*> m_ListFakeUnits;  // placeholder cards

    // Appends the card; choosing it closes this popup by code.
    void AddAvailableItem(UnitChooseSpawn* unit);
    // The base show; placeholders as isFakeUnitCard says; the list scrolled to its top.
    void Show() override;
    // The cards for the selected barrack's kind, the locked cards, and the content's height.
    void HandleUpdateInfo() override;
};

}  // namespace Varnel
