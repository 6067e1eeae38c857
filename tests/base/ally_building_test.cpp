// The headquarters and the gold mine: what a tap opens, and where their zoom points stand.

#include <gtest/gtest.h>

#include "base/ally_gold_mine.h"
#include "base/ally_main_building.h"
#include "core/event_list.h"
#include "engine/transform.h"
#include "tests/base/barrack_fixture.h"
#include "tests/support/battle_events.h"
#include "tests/support/vector_expect.h"

namespace {

// Borrows the camera, popup and event recording of BarrackTest, so taps on these buildings are
// checked the same way as on a barrack.
class AllyBuildingTest : public Testing::BarrackTest {
protected:
    template <class T>
    T& MakeBuilding(float yaw) {
        // The yaw is set before the component is added and before any OnInit, because the side of
        // the zoom point is worked out from the rotation. OnInit is left to the test, so the point
        // starts at the easily recognised (1, 2, 3).
        Engine::GameObject& object = Make("Building");
        object.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        T& building = object.AddComponent<T>();
        building.m_ZoomPoint = &Make("Zoom", &object);
        building.m_ZoomPoint->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        return building;
    }
};

TEST_F(AllyBuildingTest, ATapOnTheHeadquartersOrTheGoldMineOpensItsPopup) {
    auto& headquarters = MakeBuilding<Varnel::AllyMainBuilding>(0.0f);
    auto& mine = MakeBuilding<Varnel::AllyGoldMine>(0.0f);
    headquarters.OnPointerUp();
    ASSERT_TRUE(touch->isZooming);
    Testing::ExpectNear(Testing::ZoomTarget(*touch), headquarters.ZoomPos(), 1e-4f);
    touch->isZooming = false;  // back out, as when the popup closes
    mine.OnPointerUp();
    ASSERT_TRUE(touch->isZooming);
    Testing::ExpectNear(Testing::ZoomTarget(*touch), mine.ZoomPos(), 1e-4f);
    ASSERT_EQ(recruiter->raised.size(), 2u);
    EXPECT_EQ(recruiter->raised[0].name, Varnel::EventList::GamePlay::MAIN_BUILDING_SELECTED);
    EXPECT_EQ(recruiter->raised[1].name, Varnel::EventList::GamePlay::POPUP_GOLD_MINE);

    // The zoom of the last tap is left on here on purpose: both buildings must now refuse, and the
    // event count stays at 2.
    ASSERT_TRUE(touch->isZooming);
    headquarters.OnPointerUp();
    mine.OnPointerUp();
    EXPECT_EQ(recruiter->raised.size(), 2u) << "no tap while the camera zooms";
}

TEST_F(AllyBuildingTest, TheHeadquartersPlacesItsZoomPointAndTheGoldMineKeepsItsOwn) {
    auto& left = MakeBuilding<Varnel::AllyMainBuilding>(-90.0f);
    auto& right = MakeBuilding<Varnel::AllyMainBuilding>(90.0f);
    auto& mine = MakeBuilding<Varnel::AllyGoldMine>(-90.0f);
    left.OnInit();
    right.OnInit();
    mine.OnInit();
    // A yaw of -90 is the left side and 90 the right, with the same two offsets as a barrack.
    EXPECT_EQ(left.m_ZoomPoint->GetTransform().LocalPosition(), glm::vec3(10.0f, 0.0f, 2.0f));
    EXPECT_EQ(right.m_ZoomPoint->GetTransform().LocalPosition(), glm::vec3(-10.0f, 0.0f, -2.0f));
    // The mine has the same yaw as the left headquarters and still keeps (1, 2, 3), so its
    // template decides where the camera goes.
    EXPECT_EQ(mine.m_ZoomPoint->GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // ZoomPos gives the point's place in the world, not the local offset checked above.
    EXPECT_EQ(left.ZoomPos(), left.m_ZoomPoint->GetTransform().Position());
}

}  // namespace
