#pragma once
// The headquarters popup: the upgrade cards of the unit kinds, the locked kinds, the x10 switch
// and, with the gold mine in version 1, a second tab with the idle-gold upgrade.

#include <vector>

#include "engine/ui/ui_fwd.h"
#include "ui/idle_gold_popup_ui.h"

namespace Varnel {

class UnitUnavailable;
class UnitUpgradeUI;

enum class TabInHeadQuater { Unit = 0, IdleGold = 1 };

class PopupMainBuilding : public IdleGoldPopupUI {
public:
    static constexpr float TAB_UNIT_WIDTH = 880.0f;
    static constexpr float TAB_UNIT_HEIGHT_TABBED = 1330.0f;  // room for the tab buttons
    static constexpr float TAB_UNIT_HEIGHT = 1560.0f;
    static constexpr float CONTENT_WIDTH = 900.0f;
    static constexpr float CONTENT_HEIGHT_ALL = 1200.0f;  // every kind unlocked, two rows
    static constexpr float CONTENT_HEIGHT = 500.0f;

    Engine::GameObject* TransAvailableUnit = nullptr;     // parent of the unit cards
    std::vector<UnitUnavailable*> m_ListUnitUnavailable;  // the locked kinds' cards
    Engine::Button* m_BtnInfo = nullptr;
    Engine::Button* m_BtnX10Upgrade = nullptr;
    Engine::Button* m_BtnTabUnit = nullptr;
    Engine::Button* m_BtnTabIdleGold = nullptr;
    Engine::ScrollRect* m_ScrollRect2 = nullptr;  // the card list
    Engine::GameObject* m_Line2Obj = nullptr;
    Engine::GameObject* m_UnAvailableObj = nullptr;
    Engine::GameObject* m_GroupX10UpgradeObj = nullptr;
    Engine::GameObject* m_CbkX10UpgradeOn = nullptr;
    Engine::GameObject* m_GroupTabObj = nullptr;
    Engine::GameObject* m_TabUnitObj = nullptr;
    Engine::GameObject* m_TabIdleGoldObj = nullptr;
    Engine::GameObject* m_LabeSelectlUnitObj = nullptr;
    Engine::GameObject* m_LabelSelectIdleGoldObj = nullptr;
    Engine::RectTransform* m_RectContent = nullptr;
    Engine::RectTransform* m_RectTabUnit = nullptr;
    std::vector<Engine::GameObject*> m_ListFakeUnits;      // placeholder cards
    std::vector<UnitUpgradeUI*> listItemAvailable;         // the unit cards, built at start-up
    TabInHeadQuater m_TabContent = TabInHeadQuater::Unit;  // kept between openings

    // The close button; info, x10 switch, the two tabs and the idle upgrade.
    void SetEventUI() override;
    // On with the card list, the placeholders, the x10 switch, the tabs (1330 high when tabbed,
    // else 1560), the kept tab, the idle panel, the list at its top.
    void Show() override;
    // The cards' levels and prices, the locked kinds' cards, which rows show and how high the
    // cards' rectangle is: 1200 with every kind and no placeholders, else 500, but never less
    // than the rows of shown cards need.
    void HandleUpdateInfo() override;
    void HandleUpdateGold() override;  // the cards' prices, then the idle panel's
    void AddAvailableItem(UnitUpgradeUI* unit);
    void SetActiveTab(TabInHeadQuater tab);
    void SetStatusX10Upgrade();  // the tick shows the save record's x10 mode

protected:
    std::string_view GainColorTag() const override { return "<color=#33ff03>"; }
    std::string_view PricePrefix() const override { return {}; }

private:
    float CardRowsHeight() const;  // what the shown cards' rows take in m_RectContent's grid
};

}  // namespace Varnel
