// The structure templates of the content, checked against what the structures need of them.

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/battle_components.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_buiding_hitpoint.h"
#include "battle/enemy_castle.h"
#include "battle/enemy_tower.h"
#include "core/core_components.h"
#include "engine/box_collider.h"
#include "engine/display/particle_effect.h"
#include "engine/game_object.h"
#include "engine/template/engine_components.h"
#include "engine/template/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/source_tree.h"

namespace {

using Varnel::BaseEnemyBuildding;
using Varnel::EnemyBuildingType;

// The least number of entries m_DestructionState may hold. Faults prints it too, so the expected
// text "needs 4 looks" in the last test has to change along with it.
constexpr int kLooks = 4;  // intact, damaged, last hit, ruins
// Asked only of structures whose m_SpawnType is One. A barrack is measured against its own
// m_SquadSize as well, which can be larger, as the 9 in the broken template below.
constexpr size_t kRallyPointsOnStructure = 8;

// Reads the type off the C++ class, so that it can be held against the structureType field that a
// template sets by hand. The first cast that fits wins; a class outside these four gives None.
EnemyBuildingType TypeOfClass(const BaseEnemyBuildding& structure) {
    if (dynamic_cast<const Varnel::EnemyCastle*>(&structure)) return EnemyBuildingType::Castle;
    if (dynamic_cast<const Varnel::EnemyGate*>(&structure)) return EnemyBuildingType::Gate;
    if (dynamic_cast<const Varnel::EnemyBarrack*>(&structure)) return EnemyBuildingType::Barrack;
    if (dynamic_cast<const Varnel::EnemyTower*>(&structure)) return EnemyBuildingType::Tower;
    return EnemyBuildingType::None;
}

// An empty list passes, since it holds no null. Callers that need entries have to check the size
// as well.
bool AllSet(const std::vector<Engine::GameObject*>& objects) {
    for (const Engine::GameObject* object : objects) {
        if (!object) return false;
    }
    return true;
}

// One line per missing or wrong part, each naming the template.
std::vector<std::string> Faults(std::string_view name, const Engine::GameObject& root) {
    // Faults are gathered instead of stopping at the first, so one run shows what a template
    // lacks. Their order is that of the checks below, and the last test compares the whole vector,
    // so moving a check breaks it.
    std::vector<std::string> faults;
    const auto fault = [&](std::string_view what) {
        faults.push_back(fmt::format("{}: {}", name, what));
    };
    const auto* structure = root.GetComponent<BaseEnemyBuildding>();
    // The one early return: each later check reads through this pointer.
    if (!structure) {
        fault("no enemy structure on the root");
        return faults;
    }
    if (structure->unitTeam != Varnel::UnitTeam::Enemy) fault("unitTeam is not Enemy");
    if (!structure->isBuilding) fault("isBuilding is off");
    if (TypeOfClass(*structure) != structure->structureType) {
        fault("structureType does not match its class");
    }
    const auto& looks = structure->m_DestructionState;
    // More than four looks pass. The size is tested first because AllSet alone would accept an
    // empty list.
    if (looks.size() < kLooks || !AllSet(looks)) {
        fault(fmt::format("needs {} looks (intact, damaged, last hit, ruins)", kLooks));
    }
    if (!structure->m_TransCheckPoint) fault("no check point");
    if (!structure->m_AttackCollider) fault("no attack collider");
    if (!structure->m_ClickCollider) {
        fault("no click collider");
    } else if (&structure->m_ClickCollider->GetGameObject() != &root) {
        fault("the click collider is not on the root, so taps never reach the structure");
    }
    if (structure->m_IsHaveLastHit && !structure->lastHitPrompt) fault("a last hit and no prompt");
    // An effect object counts only if a ParticleEffect is found through it; the null test comes
    // first so that the search never runs on a missing object.
    if (!structure->m_PsDestroy ||
        !structure->m_PsDestroy->GetComponentInChildren<Engine::ParticleEffect>(true)) {
        fault("no destroy effect");
    }
    // The four pointers are tested before the rectangle, because the second branch reads through
    // m_TxtEffect.
    const Varnel::EnemyBuidingHitpoint* display = structure->m_HitPoitUI;
    if (!display || !display->m_TxtHP || !display->m_ImgFillHp || !display->m_TxtEffect) {
        fault("no complete hit-point display (text, bar and damage number)");
    } else if (!display->m_TxtEffect->GetGameObject().GetComponent<Engine::RectTransform>()) {
        fault("the damage number has no rectangle to rise in");
    }
    const auto* gate = dynamic_cast<const Varnel::EnemyGate*>(structure);
    if (gate && !gate->m_ZoomPoint) fault("no zoom point");
    // A null entry is a fault for any structure, while an empty list is one only where soldiers
    // need the points, which the two blocks below decide.
    const auto& rally = structure->m_RallyPoints;
    if (!AllSet(rally)) fault("a rally point is not set");
    if (structure->m_SpawnType == Varnel::EnemySpawnType::One) {
        if (rally.size() < kRallyPointsOnStructure) {
            fault(fmt::format("carries soldiers on {} rally points, needs {}", rally.size(),
                              kRallyPointsOnStructure));
        }
        if (structure->unitSpawnType == Varnel::UnitType::None)
            fault("carries soldiers of no kind");
    }
    if (const auto* barrack = dynamic_cast<const Varnel::EnemyBarrack*>(structure)) {
        // A squad of 9 with 9 points passes, one of 9 with 8 points fails, and a squad of 0 fails
        // whatever the points. The cast keeps the comparison signed, as m_SquadSize may be below
        // zero.
        if (barrack->m_SquadSize < 1 || static_cast<int>(rally.size()) < barrack->m_SquadSize) {
            fault(fmt::format("{} rally points for a squad of {}", rally.size(),
                              barrack->m_SquadSize));
        }
        if (!barrack->m_TransDirect) fault("no facing for new soldiers");
        if (barrack->unitSpawnType == Varnel::UnitType::None) fault("trains soldiers of no kind");
    }
    return faults;
}

class StructureContentTest : public Testing::SceneTest {
protected:
    // Templates name their components by strings such as "EnemyBarrack", so the types are
    // registered before a test loads its first template.
    StructureContentTest() {
        Engine::RegisterEngineComponents();
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBattleComponents();
    }
    // Built before the constructor body runs, so the library already exists when the types are
    // registered; only loading has to wait for them.
    Engine::TemplateLibrary library{scene};
};

TEST_F(StructureContentTest, EveryStructureTemplateHasWhatItsStructureNeeds) {
    // The type stands here a second time on purpose: Faults only proves that field and class agree
    // with each other, while this table also catches a tower stored under the name of a gate.
    const std::pair<std::string_view, EnemyBuildingType> templates[] = {
        {"structures/enemy_gate", EnemyBuildingType::Gate},
        {"structures/enemy_castle", EnemyBuildingType::Castle},
        {"structures/enemy_tower", EnemyBuildingType::Tower},
        {"structures/enemy_barrack", EnemyBuildingType::Barrack},
    };
    for (const auto& [name, type] : templates) {
        const Engine::TemplateLoadResult loaded =
            library.LoadFile(std::string(name), Testing::SourceTree() / "content/templates" /
                                                    (std::string(name) + ".json"));
        // The message is built only when the expectation fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(loaded.errors.empty()) << name << ": " << loaded.errors.front();
        ASSERT_NE(loaded.root, nullptr) << name;
        const std::vector<std::string> faults = Faults(name, *loaded.root);
        EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
        // A template without a structure has already been reported by Faults. The ASSERT then ends
        // the whole test, so templates later in the table are not reached, while a failed EXPECT
        // lets the loop go on.
        const auto* structure = loaded.root->GetComponent<BaseEnemyBuildding>();
        ASSERT_NE(structure, nullptr);
        EXPECT_EQ(structure->structureType, type) << name;
    }
}

// The template is broken in as many ways as one barrack allows: a wrong structureType, one look,
// one rally point and a click collider on a child. Team and isBuilding are right, so no line for
// them may appear.
TEST_F(StructureContentTest, TheCheckNamesTheTemplateAndEachMissingPart) {
    const Engine::TemplateLoadResult loaded = library.LoadText("structures/broken", R"({
        "name": "Broken",
        "components": [ { "type": "EnemyBarrack", "unitTeam": "Enemy", "isBuilding": true,
                          "structureType": "Tower", "m_IsHaveLastHit": true,
                          "m_DestructionState": ["Intact"], "m_RallyPoints": ["Rally"],
                          "m_ClickCollider": "Intact" } ],
        "children": [ { "name": "Intact", "components": [ { "type": "BoxCollider" } ] },
                      { "name": "Rally" } ]
    })",
                                                               "broken.json");
    ASSERT_NE(loaded.root, nullptr);
    // Compared entry by entry and in order. The squad of 9 is not in the JSON; it is the value
    // m_SquadSize has when a template leaves it out.
    const std::vector<std::string> want = {
        "structures/broken: structureType does not match its class",
        "structures/broken: needs 4 looks (intact, damaged, last hit, ruins)",
        "structures/broken: no check point",
        "structures/broken: no attack collider",
        "structures/broken: the click collider is not on the root, so taps never reach the "
        "structure",
        "structures/broken: a last hit and no prompt",
        "structures/broken: no destroy effect",
        "structures/broken: no complete hit-point display (text, bar and damage number)",
        "structures/broken: 1 rally points for a squad of 9",
        "structures/broken: no facing for new soldiers",
        "structures/broken: trains soldiers of no kind",
    };
    EXPECT_EQ(Faults("structures/broken", *loaded.root), want);
}

}  // namespace
