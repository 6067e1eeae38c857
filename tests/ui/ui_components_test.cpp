/*
 * Loads a small interface template from JSON and checks that the references written in it as names
 * become pointers to the right components. The fixture registers the component types, the test
 * loads the template, then the group's fields are compared with components fetched straight from
 * the children. Popup fields, a button reference and a flag, are checked the same way.
 */
#include "ui/ui_components.h"

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "tests/support/template_fixture.h"
#include "ui/booster_popups.h"
#include "ui/screen_in_game.h"
#include "ui/screen_level_win.h"
#include "ui/ui_group.h"

namespace {

class UiComponentsTest : public Testing::TemplateTest {
protected:
    // Registration comes before any load, since the template names its components by type strings
    // such as "UIGroup".
    UiComponentsTest() {
        Varnel::RegisterCoreComponents();
        Varnel::RegisterUiComponents();
    }
};

TEST_F(UiComponentsTest, TheInterfaceGroupFindsTheHudAndTheBoosterPopupsInItsTemplate) {
    // References are paths from the template's root, even on a nested object: GoldOffer names its
    // own button "GoldOffer/Close", not "Close". The group comes before the children it names, and
    // three of those start inactive, so neither may stop a reference from binding.
    Engine::GameObject& root = LoadClean("interface", R"({
        "components": [
            {"type": "UIGroup", "screenInGame": "Hud", "popupBoosterGoldIdle": "GoldOffer",
             "popupBoosterLevelUnit": "UnitLevelOffer", "popupTimeBoosterLevelUnit": "UnitLevelTime",
             "screenLevelWin": "Win"}
        ],
        "children": [
            {"name": "Hud", "components": [{"type": "ScreenInGame"}]},
            {"name": "GoldOffer", "active": false,
             "components": [{"type": "PopupBoosterGoldIdle", "m_BtnClose": "GoldOffer/Close",
                             "m_IsZoomOut": true}],
             "children": [{"name": "Close", "components": [{"type": "Button"}]}]},
            {"name": "UnitLevelOffer", "active": false,
             "components": [{"type": "PopupBoosterLevelUnit"}]},
            {"name": "UnitLevelTime", "active": false,
             "components": [{"type": "PopupTimeBoosterUnitLevel"}]},
            {"name": "Win", "components": [{"type": "ScreenLevelWin"}]}
        ]
    })");
    const auto* ui = root.GetComponent<Varnel::UIGroup>();
    ASSERT_NE(ui, nullptr);
    const auto children = root.Children();
    EXPECT_EQ(ui->screenInGame, children[0]->GetComponent<Varnel::ScreenInGame>());
    EXPECT_EQ(ui->popupBoosterGoldIdle, children[1]->GetComponent<Varnel::PopupBoosterGoldIdle>());
    EXPECT_EQ(ui->popupBoosterLevelUnit,
              children[2]->GetComponent<Varnel::PopupBoosterLevelUnit>());
    EXPECT_EQ(ui->popupTimeBoosterLevelUnit,
              children[3]->GetComponent<Varnel::PopupTimeBoosterUnitLevel>());
    EXPECT_EQ(ui->screenLevelWin, children[4]->GetComponent<Varnel::ScreenLevelWin>());
    // Two null pointers would also compare equal above, so these two fields are checked for null
    // as well.
    EXPECT_NE(ui->screenInGame, nullptr);
    EXPECT_NE(ui->popupTimeBoosterLevelUnit, nullptr);
    ASSERT_NE(ui->popupBoosterGoldIdle->m_BtnClose, nullptr) << "a popup's fields bind too";
    EXPECT_TRUE(ui->popupBoosterGoldIdle->m_IsZoomOut);
}

}  // namespace
