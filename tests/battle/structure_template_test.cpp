// The shipped structure templates at work: built from content, played and tapped through the
// picking as a player does.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/enemy_barrack.h"
#include "battle/enemy_gate.h"
#include "battle/enemy_tower.h"
#include "core/event_list.h"
#include "core/template_helper.h"
#include "data/game.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/picking.h"
#include "engine/template/template_library.h"
#include "engine/transform.h"
#include "tests/battle/structure_fixture.h"
#include "tests/support/battle_events.h"
#include "tests/support/read_only_edit.h"
#include "tests/support/source_tree.h"
#include "tests/support/vector_expect.h"

namespace {

class StructureTemplateTest : public Testing::StructureTest {
protected:
    // The camera stands 30 up and 30 back, pitched down by 45 degrees, so its axis meets the
    // ground at the origin. The structures are placed near enough to that point to be tapped.
    StructureTemplateTest() {
        Engine::GameObject& eye = Make("Main Camera");
        eye.GetTransform().SetPosition({0, 30, -30});
        eye.GetTransform().SetEulerAngles({45, 0, 0});
        camera = &eye.AddComponent<Engine::Camera>();
        camera->orthographicSize = 12.0f;
        camera->SetPixelSize(1080, 1920);
    }
    // An instance of the content template at pos, reset and loaded as its stage does.
    template <class T>
    T& Place(const std::string& name, glm::vec3 pos, int hitPoint) {
        // T has to be the class on the template's root, since the component is used below without
        // a null test.
        const Engine::TemplateLoadResult loaded =
            library.LoadFile(name, Testing::SourceTree() / "content/templates" / (name + ".json"));
        EXPECT_TRUE(loaded.errors.empty()) << name;
        // The loaded root stays a template; position, reset and damage touch only the copy.
        Engine::GameObject* object = Varnel::TemplateHelper::Clone(loaded.root);
        object->GetTransform().SetPosition(pos);
        T& structure = *object->GetComponent<T>();
        structure.OnInit();
        // The hit points are passed twice, so the structure starts undamaged. This follows OnInit,
        // so that the reset cannot undo the loaded values.
        structure.BuildingLoadData(0, 3, hitPoint, hitPoint, false);
        Testing::Edit(group->listEnemyDamageable).push_back(&structure);
        return structure;
    }
    void Tap(glm::vec3 world) { TapWorld(*camera, picking, world); }

    Engine::TemplateLibrary library{scene};
    Engine::Camera* camera = nullptr;
    Engine::Picking picking;
};

// Follows one gate through its looks: 201 of 500 points leave 299, or 59.8 %, just under the 60 %
// mark, and the next 299 bring it to exactly zero. At zero it is not yet destroyed but shows look
// 2 and its prompt, and only the second tap brings look 3.
TEST_F(StructureTemplateTest, TheGateWaitsForItsLastHitAndFallsToATap) {
    auto& gate = Place<Varnel::EnemyGate>("structures/enemy_gate", {0, 0, 10}, 500);
    // Two units above the foot of the gate, so that the tap aims at its body and not at the
    // ground.
    const glm::vec3 door = gate.CurrentWorldPos() + glm::vec3(0, 2, 0);
    Tap(door);
    EXPECT_FALSE(gate.isDestroyed);  // standing: a tap does nothing
    gate.TakeDamage(201);            // below 60 %
    EXPECT_EQ(LookShown(gate), 1);
    gate.TakeDamage(299);
    EXPECT_EQ(LookShown(gate), 2);
    EXPECT_TRUE(IsOn(gate.lastHitPrompt));
    ASSERT_TRUE(touch->isZooming);
    Testing::ExpectNear(Testing::ZoomTarget(*touch), gate.m_ZoomPoint->GetTransform().Position(),
                        1e-4f);

    Tap(door);
    EXPECT_TRUE(gate.isDestroyed);
    EXPECT_EQ(LookShown(gate), 3);
    EXPECT_FALSE(IsOn(gate.lastHitPrompt));
    EXPECT_TRUE(IsOn(gate.m_PsDestroy));
    // The event is looked for after a frame has run, and has to have been raised exactly once.
    Frame(0.1f);
    EXPECT_EQ(Raised(Varnel::EventList::GamePlay::DESTROY_STRUCTURE).size(), 1u);
}

TEST_F(StructureTemplateTest, TheTowerCarriesEightArchersOnItsTop) {
    group->Game()->balanceVersion = 1;
    auto& tower = Place<Varnel::EnemyTower>("structures/enemy_tower", {8, 0, 12}, 800);
    // Called directly, so the archers appear without any update of the tower.
    tower.CheckSpawnUnit();
    ASSERT_EQ(tower.listUnit.size(), 8u);
    for (const auto& archer : tower.listUnit) {
        ASSERT_TRUE(archer);
        EXPECT_EQ(archer->unitType(), Varnel::UnitType::Archer);
        // The tower stands at y = 0, so 7 is the height of its top. The distance below then keeps
        // each archer within 2 units of the middle of that top.
        EXPECT_NEAR(archer->CurrentWorldPos().y, 7.0f, 1e-4f);
        EXPECT_LT(archer->GetDistance(tower.CurrentWorldPos() + glm::vec3(0, 7, 0)), 2.0f);
    }
    tower.SetDead();  // no last hit: it falls at once, its archers with it
    EXPECT_TRUE(tower.isDestroyed);
    for (const auto& archer : tower.listUnit) EXPECT_FALSE(archer->IsALive());
}

TEST_F(StructureTemplateTest, TheBarrackLinesItsSquadUpInFrontOfItFacingTheAllies) {
    group->Game()->balanceVersion = 7;
    auto& barrack = Place<Varnel::EnemyBarrack>("structures/enemy_barrack", {-8, 0, 12}, 900);
    // A single update of five seconds has to bring out the whole squad.
    barrack.OnUpdate(5.0f);
    ASSERT_EQ(barrack.listUnit.size(), 9u);
    for (int r = 0; r < 9; ++r) {
        const Varnel::BaseUnit* soldier = barrack.listUnit[r].Get();
        ASSERT_NE(soldier, nullptr);
        // Soldier r belongs to rally point r, so the order of m_RallyPoints in the template
        // decides who stands where.
        Testing::ExpectNear(soldier->m_OriginRallyPos,
                            barrack.m_RallyPoints[r]->GetTransform().Position(), 1e-5f);
        EXPECT_LT(soldier->m_OriginRallyPos.z, barrack.CurrentWorldPos().z);  // on the ally side
        // Turns the forward axis by the soldier's rotation. The result has length 1, so a z close
        // to -1 leaves next to nothing for x and y, and checking z alone is enough.
        const glm::vec3 facing = soldier->m_OriginRot * glm::vec3(0, 0, 1);
        EXPECT_NEAR(facing.z, -1.0f, 1e-4f);
    }
}

}  // namespace
