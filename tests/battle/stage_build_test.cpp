// Building the stage of a level from its template, emptying the battle for the next level start,
// the torches, and the authoring operations that fill a stage template's lists.

#include <vector>

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "base/army_decorate.h"
#include "base/base_components.h"
#include "base/decorate_group.h"
#include "battle/battle_components.h"
#include "battle/enemy_gate.h"
#include "battle/enemy_tower.h"
#include "battle/fire_effect.h"
#include "battle/stage_component.h"
#include "config/game_config.h"
#include "core/core_components.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/display/light.h"
#include "engine/display/particle_effect.h"
#include "tests/battle/spawn_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

// Extends the spawn fixture with a decoration group and a pooled stage template, so that
// CreateStage can run from template to finished stage.
class StageBuildTest : public Testing::SpawnTest {
protected:
    StageBuildTest() {
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBaseComponents();
        Varnel::RegisterBattleComponents();
        Engine::GameObject& decorateTemplate = MakeInactive("ArmyDecorate");
        decorateTemplate.AddComponent<Varnel::ArmyDecorate>();
        templates.armyDecorateObj = &decorateTemplate;
        decorate = &Make("Decorate").AddComponent<Varnel::DecorateGroup>();
        decorate->transArmyDecorate = &Make("ArmyDecorate", &decorate->GetGameObject());
        decorate->LocateGroup();
        group->transStage = &Make("Stages", &group->GetGameObject());

        stageTemplate = &MakeInactive("Stage");
        auto& component = stageTemplate->AddComponent<Varnel::StageComponent>();
        component.transDecorate = &Make("Paths", stageTemplate);
        // One path of three points makes two segments: 10 units along x, then 6 along z.
        Engine::GameObject& path = Make("Path", component.transDecorate);
        for (const glm::vec3 point :
             {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(10, 0, 6)}) {
            Make("Point", &path).GetTransform().SetLocalPosition(point);
        }
        // Both templates are set up only after their components and children are in place.
        Varnel::TemplateHelper::SetUpTemplate(&decorateTemplate);
        Varnel::TemplateHelper::SetUpTemplate(stageTemplate);
        // Three levels share one template; a test that needs a different stage replaces a single
        // entry.
        templates.listStages = {stageTemplate, stageTemplate, stageTemplate};
        group->curStage = nullptr;  // the fixture's own stage comes from no template
        Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
        // Two camera frames for three stages, so stage index 2 has none of its own.
        config->listCameraData = {{.minX = -1.0f}, {.minX = -2.0f}};
    }

    Varnel::DecorateGroup* decorate = nullptr;
    Engine::GameObject* stageTemplate = nullptr;
};

TEST_F(StageBuildTest, ANewStageReplacesTheOldOneUnderTheGroup) {
    group->PlayerData()->currentStage = 0;
    group->CreateStage();
    Varnel::StageComponent* first = group->curStage;
    ASSERT_NE(first, nullptr);
    // The current stage must be a clone; using the template itself would let play change what
    // later stages are made from.
    EXPECT_NE(first, stageTemplate->GetComponent<Varnel::StageComponent>());
    EXPECT_EQ(first->GetTransform().Parent(), &group->transStage->GetTransform());
    EXPECT_EQ(first->CurrentWorldPos(), glm::vec3(0.0f));

    Engine::GameObject& other = MakeInactive("OtherStage");
    other.AddComponent<Varnel::StageComponent>();
    Varnel::TemplateHelper::SetUpTemplate(&other);
    // Only index 1 gets the other template, so the stage that appears proves which index was read.
    templates.listStages[1] = &other;
    group->PlayerData()->currentStage = 1;
    decorate->m_IsNight = true;  // the night theme is off: a new stage is seen by day
    group->CreateStage();
    // The first stage was the only instance made from this template, so one free instance means
    // that it came back.
    EXPECT_EQ(FreeCount(*stageTemplate), 1) << "the old stage went back to its pool";
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(TemplateOf(group->curStage->GetGameObject()), &other);
    EXPECT_TRUE(group->curStage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(decorate->m_IsNight);
}

TEST_F(StageBuildTest, TheCameraFrameOfAStageBeyondTheListIsTheLastOne) {
    const std::pair<int, float> cases[] = {{0, -1.0f}, {1, -2.0f}, {2, -2.0f}};
    for (const auto& [stageIndex, minX] : cases) {
        group->PlayerData()->currentStage = stageIndex;
        // Wiped before each pass. Index 2 expects the same -2 as index 1, and without this a value
        // left over from the pass before would satisfy it.
        touch->m_CameraData = {};
        group->CreateStage();
        EXPECT_EQ(touch->m_CameraData.minX, minX) << stageIndex;
    }
}

TEST_F(StageBuildTest, DecorativeSoldiersWalkTwoUnitsInsideEachSegment) {
    group->Game()->isHaveArmyDecorate = true;
    group->CreateStage();

    std::vector<std::pair<glm::vec3, glm::vec3>> walks;
    // The spawn list holds base components, so the cast picks out the decorative soldiers.
    for (Varnel::BaseComponent* spawned : group->listSpawn) {
        if (auto* soldier = dynamic_cast<Varnel::ArmyDecorate*>(spawned)) {
            walks.emplace_back(soldier->m_StartPos, soldier->m_EndPos);
        }
    }
    // Both ends move in by two units: x from 0..10 becomes 2..8, and z from 0..6 becomes 2..4.
    // Three points give two walks, with none from the last point back to the first.
    const std::vector<std::pair<glm::vec3, glm::vec3>> expected = {{{2, 0, 0}, {8, 0, 0}},
                                                                   {{10, 0, 2}, {10, 0, 4}}};
    EXPECT_EQ(walks, expected);
}

TEST_F(StageBuildTest, WithoutThemTheStageHasNoDecorativeSoldiers) {
    // The stage template still has its path, so the flag alone keeps the soldiers away.
    group->Game()->isHaveArmyDecorate = false;
    group->CreateStage();
    EXPECT_TRUE(group->listSpawn.empty());
}

TEST_F(StageBuildTest, ResetAllSendsEverySpawnedObjectBackAndEmptiesTheBattle) {
    Engine::GameObject* soldierTemplate = allyTemplates.unitInfantryObj;
    const int freeBefore = FreeCount(*soldierTemplate);
    for (int i = 0; i < 2; ++i) {
        auto* soldier = Varnel::TemplateHelper::Clone<Varnel::BaseUnit>(soldierTemplate);
        // Enters the soldier in the group's lists, which is where ResetAll has to find it.
        group->Join(soldier);
    }
    // A slot built directly in the scene instead of being cloned from a template; the checks below
    // ask only that it leaves the barrack list and the selection.
    auto& slot = Make("Slot").AddComponent<Varnel::AllyBarrack>();
    group->AddAllyBarrack(&slot);
    group->allyBarrackSelected = &slot;
    // Edit gives the test write access to lists that the group otherwise offers for reading.
    Testing::Edit(group->listLane) = {1, 2};
    group->AddZoomPos({1, 2, 3});
    Testing::Edit(group->listUnitHighestLevelSpawning) = {4};
    // Both switches are turned on first so that the reset has something to turn off.
    group->isDragging = true;
    touch->isEnable = true;

    group->ResetAll();

    // The sum holds when no instance was waiting at the start: both clones are then made new, and
    // both wait in the pool after the reset.
    EXPECT_EQ(FreeCount(*soldierTemplate), freeBefore + 2);
    EXPECT_TRUE(group->listSpawn.empty());
    EXPECT_TRUE(group->listBaseControl.empty());
    EXPECT_TRUE(group->listAllyUnit.empty());
    EXPECT_TRUE(group->listAllyDamageable.empty());
    EXPECT_TRUE(group->listAllyBarrack.empty());
    EXPECT_EQ(group->allyBarrackSelected, nullptr);
    EXPECT_TRUE(group->listLane.empty());
    EXPECT_TRUE(group->queueZoomPos.empty());
    EXPECT_TRUE(group->listUnitHighestLevelSpawning.empty());
    EXPECT_FALSE(group->isDragging);
    EXPECT_FALSE(touch->isEnable);
}

TEST_F(StageBuildTest, TorchesLightAndLoopAtNightAndBurnOutByDay) {
    Engine::GameObject& torchObject = Make("Torch");
    auto& torch = torchObject.AddComponent<Varnel::FireEffect>();
    // Starts hidden, so that finding it active later is the work of SetActiveFireEffect.
    torch.m_LightObj = &MakeInactive("Light", &torchObject);
    torch.m_LightObj->AddComponent<Engine::Light>();
    auto& flame = Make("Flame", &torchObject).AddComponent<Engine::ParticleEffect>();
    torch.m_ListPs = {&flame};
    // The null entry stands for an empty slot in the list, which both calls have to step over.
    stage->m_ListFireEffect = {&torch, nullptr};

    stage->SetActiveFireEffect(true);
    EXPECT_TRUE(torch.m_LightObj->ActiveSelf());
    EXPECT_TRUE(flame.settings.looping);
    EXPECT_TRUE(flame.IsEmitting());

    // By day the light goes out at once, but the flame only loses its looping and plays on to its
    // end.
    stage->SetActiveFireEffect(false);
    EXPECT_FALSE(torch.m_LightObj->ActiveSelf());
    EXPECT_FALSE(flame.settings.looping);
    EXPECT_TRUE(flame.IsPlaying()) << "a running flame is not stopped";
}

// A stage tree as the editor lays it out: background, camp, castle with guard post and gates,
// the battlefield objects below the base control, and the hidden walkable surface.
class StageAuthoringTest : public Testing::SpawnTest {
protected:
    StageAuthoringTest() {
        root = &MakeInactive("Stage");
        authored = &root->AddComponent<Varnel::StageComponent>();
        background = &Make("BG_Grass", root);
        camp = &Make("Player_Camp", root);
        Engine::GameObject& castle = Make("Castle", root);
        guardPost = &Make("GuardPost_1", &castle);
        Engine::GameObject& milestones = Make("Milestones", &castle);
        // In each gate the door is made before the frame, and this order matters: the surface test
        // expects the first child to be hidden and the second to stay.
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject& gate = Make("Gate", &milestones);
            gate.AddComponent<Varnel::EnemyGate>();
            doors.push_back(&Make("Door", &gate));
            frames.push_back(&Make("Frame", &gate));
        }
        // The one part that starts hidden and has to be shown for the mesh.
        surface = &MakeInactive("WalkableSurface", root);
        authored->m_BaseControl = &Make("Base", root);
        Engine::GameObject& slots = Make("Slots", authored->m_BaseControl);
        firstSlot = &Make("Slot", &slots).AddComponent<Varnel::AllyBarrack>();
        // Inactive on purpose, to show that collecting does not skip hidden objects.
        secondSlot = &MakeInactive("Slot", &slots).AddComponent<Varnel::AllyBarrack>();
        tower = &Make("Tower", authored->m_BaseControl).AddComponent<Varnel::EnemyTower>();
        // Hangs below the tower, so the torches have to be searched for deeper than the direct
        // children of the base control.
        torch = &Make("Torch", &tower->GetGameObject()).AddComponent<Varnel::FireEffect>();
    }

    Engine::GameObject* root = nullptr;
    Varnel::StageComponent* authored = nullptr;
    Engine::GameObject* background = nullptr;
    Engine::GameObject* camp = nullptr;
    Engine::GameObject* guardPost = nullptr;
    std::vector<Engine::GameObject*> doors;
    std::vector<Engine::GameObject*> frames;
    Engine::GameObject* surface = nullptr;
    Varnel::AllyBarrack* firstSlot = nullptr;
    Varnel::AllyBarrack* secondSlot = nullptr;
    Varnel::EnemyTower* tower = nullptr;
    Varnel::FireEffect* torch = nullptr;
};

TEST_F(StageAuthoringTest, TheListsAreCollectedInTreeOrderInactiveOnesIncluded) {
    // Stale content with a duplicate; collecting has to replace it, not add to it.
    authored->m_ListBaseComp = {tower, tower};
    authored->GetBaseComp();
    authored->GetFireEffect();
    authored->SetStageComponentParams();
    // Slots were created before the tower, which fixes this order. The torch is expected in its
    // own list and not in this one.
    const std::vector<Varnel::BaseComponent*> base = {firstSlot, secondSlot, tower};
    EXPECT_EQ(authored->m_ListBaseComp, base);
    EXPECT_EQ(authored->m_ListFireEffect, std::vector<Varnel::FireEffect*>{torch});
    // The barracks alone, in the same order as in the list above.
    EXPECT_EQ(authored->listAllyBarrack,
              (std::vector<Varnel::AllyBarrack*>{firstSlot, secondSlot}));
}

TEST_F(StageAuthoringTest, TheWalkableSurfaceAloneShowsWhatTheMeshIsBuiltFrom) {
    authored->PrepareWalkableSurface();
    EXPECT_FALSE(background->ActiveSelf());
    EXPECT_FALSE(camp->ActiveSelf());
    EXPECT_FALSE(guardPost->ActiveSelf());
    // Doors are hidden so that they do not block the way through a gate, while the frames remain
    // part of what the mesh is built from.
    for (const Engine::GameObject* door : doors) EXPECT_FALSE(door->ActiveSelf());
    for (const Engine::GameObject* frame : frames) {
        EXPECT_TRUE(frame->ActiveSelf()) << "only the first child of a gate";
    }
    EXPECT_TRUE(surface->ActiveSelf());
    // What was hidden is also named in the log, here the camp.
    EXPECT_TRUE(log.Contains("Player_Camp"));
}

}  // namespace
