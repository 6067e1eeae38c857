// The shipped templates of the player's base: each holds what its behaviours rely on. A failure
// names the template and what it lacks.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "base/ally_gold_mine.h"
#include "base/ally_main_building.h"
#include "base/army_decorate.h"
#include "base/base_components.h"
#include "base/unit_barrack_stages.h"
#include "battle/battle_components.h"
#include "config/content_loader.h"
#include "core/core_components.h"
#include "engine/box_collider.h"
#include "engine/display/mesh_renderer.h"
#include "engine/paths.h"
#include "engine/template/engine_components.h"
#include "engine/template/template_library.h"
#include "tests/support/scene_fixture.h"

namespace {

using Varnel::UnitType;

// Loads the whole template directory for each test and keeps the load report. The tests then fetch
// one template at a time through Behaviour and examine it with the other helpers, which record
// failures and carry on, so one run names everything a template lacks.
class AllyContentTest : public Testing::SceneTest {
protected:
    AllyContentTest() {
        // The component types are registered before the load, since the templates are built from
        // them while they are read.
        Engine::RegisterEngineComponents();
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBattleComponents();
        Varnel::RegisterBaseComponents();
        report = library.LoadDirectory(Engine::DefaultContentDir() / "templates");
    }

    // The behaviour T of the named template, with a failure naming what is missing.
    template <class T>
    T* Behaviour(std::string_view name, std::string_view typeName) {
        // Returns null after recording a failure, so callers test the pointer and skip their
        // checks instead of crashing. A load error in the template's own file also fails the test,
        // but the behaviour is still returned for the further checks.
        Engine::GameObject* root = library.Find(name);
        if (!root) {
            ADD_FAILURE() << name << ": the template is missing";
            return nullptr;
        }
        for (const std::string& error : report.errors) {
            // Errors are matched by the template's file name, so a fault in another template does
            // not fail this one.
            EXPECT_EQ(error.find(std::string(name) + ".json"), std::string::npos) << error;
        }
        T* behaviour = root->GetComponent<T>();
        if (!behaviour) ADD_FAILURE() << name << ": no " << typeName << " on its root";
        return behaviour;
    }
    // Set, and an object of the template itself.
    void ExpectInside(std::string_view name, const Engine::GameObject* root,
                      const Engine::GameObject* object, std::string_view field) {
        // An unset field is recorded and the helper returns, because the walk below needs an
        // object to start from.
        if (!object) {
            ADD_FAILURE() << name << ": " << field << " is not set";
            return;
        }
        // Climbs to the topmost parent and compares it with the root. A reference into another
        // template ends at a different top, and would not be copied along with this one.
        const Engine::Transform* top = &object->GetTransform();
        while (top->Parent()) top = top->Parent();
        EXPECT_EQ(top, &root->GetTransform()) << name << ": " << field << " lies outside it";
    }
    void ExpectClickable(std::string_view name, const Engine::GameObject& root) {
        // Looks at the root itself: a collider on a child does not count, and neither does one
        // that is switched off.
        const auto* collider = root.GetComponent<Engine::BoxCollider>();
        EXPECT_TRUE(collider && collider->enabled) << name << ": no click collider on its root";
    }

    Engine::TemplateLibrary library{scene};
    Engine::LibraryLoadReport report;
};

TEST_F(AllyContentTest, TheHeadquartersAndTheGoldMineCanBeTappedAndZoomedTo) {
    constexpr std::string_view kHeadquarters = "buildings/headquarters";
    constexpr std::string_view kGoldMine = "buildings/gold_mine";
    if (auto* main = Behaviour<Varnel::AllyMainBuilding>(kHeadquarters, "AllyMainBuilding")) {
        EXPECT_EQ(main->buildingType, Varnel::AllyBuildingType::Main) << kHeadquarters;
        ExpectInside(kHeadquarters, &main->GetGameObject(), main->m_ZoomPoint, "m_ZoomPoint");
        ExpectClickable(kHeadquarters, main->GetGameObject());
    }
    if (auto* mine = Behaviour<Varnel::AllyGoldMine>(kGoldMine, "AllyGoldMine")) {
        EXPECT_EQ(mine->buildingType, Varnel::AllyBuildingType::GoldMine) << kGoldMine;
        ExpectInside(kGoldMine, &mine->GetGameObject(), mine->m_ZoomPoint, "m_ZoomPoint");
        ExpectClickable(kGoldMine, mine->GetGameObject());
        // ExpectInside records an unset zoom point but does not stop the test, so the pointer is
        // checked again before it is used.
        if (mine->m_ZoomPoint) {
            EXPECT_NE(mine->m_ZoomPoint->GetTransform().LocalPosition(), glm::vec3(0.0f))
                << kGoldMine << ": its zoom point keeps the template's place, so give it one";
        }
    }
}

TEST_F(AllyContentTest, TheBarrackSlotHoldsEveryPartAStageSetPerKindAndRallyPointsForAnySquad) {
    constexpr std::string_view kSlot = "buildings/barrack_slot";
    auto* barrack = Behaviour<Varnel::AllyBarrack>(kSlot, "AllyBarrack");
    if (!barrack) return;
    const Engine::GameObject* root = &barrack->GetGameObject();
    EXPECT_EQ(barrack->buildingType, Varnel::AllyBuildingType::Barrack) << kSlot;
    ExpectClickable(kSlot, *root);
    // The field names are kept beside the pointers so that a failure can say which one is wrong. A
    // new object field of the barrack needs a row here to be covered.
    const std::pair<std::string_view, const Engine::GameObject*> parts[] = {
        {"m_ZoomPoint", barrack->m_ZoomPoint},
        {"m_TransProgress", barrack->m_TransProgress},
        {"m_TransIcon", barrack->m_TransIcon},
        {"m_TransRallyGroup", barrack->m_TransRallyGroup},
        {"m_UpgradeProgressObj", barrack->m_UpgradeProgressObj},
        {"m_TrainingProgressObj", barrack->m_TrainingProgressObj},
        {"m_BuildingObj", barrack->m_BuildingObj},
        {"m_BuildSlot", barrack->m_BuildSlot},
        {"m_ObjectType", barrack->m_ObjectType},
        {"spawnPoint", barrack->spawnPoint},
    };
    for (const auto& [field, object] : parts) ExpectInside(kSlot, root, object, field);
    // These point to components and not to objects, so they are checked for being set but not for
    // lying inside the template.
    EXPECT_NE(barrack->m_ImgProgressUpgrade, nullptr) << kSlot << ": m_ImgProgressUpgrade";
    EXPECT_NE(barrack->m_ImgProgressTrain, nullptr) << kSlot << ": m_ImgProgressTrain";
    EXPECT_NE(barrack->m_PsBuilding, nullptr) << kSlot << ": m_PsBuilding";
    EXPECT_NE(barrack->UnitTypeSpawn, UnitType::None) << kSlot << ": no default unit kind";

    // The limit is taken from the shipped tables and not written down here, so a larger squad in
    // the tables makes this test ask for more rally points.
    const Varnel::ContentLoadResult content = Varnel::LoadContent(Engine::DefaultContentDir());
    int largestSquad = 0;
    for (const Varnel::BarrackConfig& table : content.gameConfig.listBarrackConfig) {
        largestSquad = std::max(largestSquad, table.maxSquadSize());
    }
    // With no tables the largest squad would be 0, and any number of rally points would pass the
    // next check.
    ASSERT_GT(largestSquad, 0) << "the barrack tables did not load";
    // Each soldier's rally index picks a point from this list, so a squad of n needs the points 0
    // to n - 1.
    EXPECT_GE(static_cast<int>(barrack->m_TransRallyPoints.size()), largestSquad)
        << kSlot << ": fewer rally points than the largest squad of any barrack table";
    for (size_t i = 0; i < barrack->m_TransRallyPoints.size(); ++i) {
        ExpectInside(kSlot, root, barrack->m_TransRallyPoints[i],
                     "m_TransRallyPoints[" + std::to_string(i) + "]");
    }

    // Counts the stage sets of each kind, so that a kind with two sets is caught as well as one
    // with none.
    std::map<UnitType, int> sets;
    for (const Varnel::UnitBarrackStages* stages : barrack->listBarrackStages) {
        // An unset entry is recorded and skipped; the others are still counted, so its kind also
        // turns up below as missing.
        if (!stages) {
            ADD_FAILURE() << kSlot << ": an entry of listBarrackStages is not set";
            continue;
        }
        ++sets[stages->unitType];
        const std::string kind(Varnel::EnumName(stages->unitType));
        // Three stage objects: the largest that new body stages show is the third.
        EXPECT_GE(stages->ListStage.size(), 3u) << kSlot << ": the stages of " << kind;
        for (const Engine::GameObject* stage : stages->ListStage) {
            ExpectInside(kSlot, root, stage, "a stage object of " + kind);
            // The slot already stands at index 0 of the barrack's stage list. Listed again as a
            // stage, it would be shown for a built barrack too.
            EXPECT_NE(stage, barrack->m_BuildSlot) << kSlot << ": the build slot is a stage";
        }
    }
    for (UnitType type : Varnel::kAllUnitTypes) {
        // Reading a missing kind through the brackets adds it with a count of 0, which fails this
        // check.
        EXPECT_EQ(sets[type], 1) << kSlot << ": stage sets of " << Varnel::EnumName(type);
    }
    // After the loop the map holds each known kind, found or not, so a larger size can only come
    // from a kind outside the list. Checked before the loop, a missing kind could hide an unknown
    // one.
    EXPECT_EQ(sets.size(), Varnel::kAllUnitTypes.size()) << kSlot << ": a set of an unknown kind";
}

TEST_F(AllyContentTest, TheDecorativeSoldierWalksAndCanBeSeen) {
    constexpr std::string_view kSoldier = "soldiers/army_decorate";
    auto* soldier = Behaviour<Varnel::ArmyDecorate>(kSoldier, "ArmyDecorate");
    // Behaviour has already recorded why there is no soldier, so nothing more is reported.
    if (!soldier) return;
    EXPECT_GT(soldier->m_Speed, 0.0f) << kSoldier << ": it would never walk";
    // The search goes down from the root, so the mesh may sit on a child object.
    EXPECT_NE(soldier->GetGameObject().GetComponentInChildren<Engine::MeshRenderer>(true), nullptr)
        << kSoldier << ": nothing to draw";
}

}  // namespace
