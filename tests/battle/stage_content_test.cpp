// The stage templates of the content, checked against what a level needs of its stage: every
// stage the level flow reaches, its barrack slots and milestones, and lists that are the
// authoring operations' own result.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/ally_barrack.h"
#include "base/base_components.h"
#include "battle/battle_components.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_castle.h"
#include "battle/enemy_tower.h"
#include "battle/stage_component.h"
#include "core/core_components.h"
#include "engine/file_read.h"
#include "engine/game_object.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/template/engine_components.h"
#include "engine/template/template_library.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/source_tree.h"

namespace {

using Varnel::BaseEnemyBuildding;
using Varnel::EnemyBuildingType;

constexpr int kStages = 7;     // every index the level flow's stage choice reaches
constexpr int kLongStage = 6;  // milestones from which the second offset rule applies
constexpr float kSlotYaw = 315.0f;

// Brings the angle into the range from 0 to 360 first, because fmod keeps the sign: -45 stays -45,
// then adding 360 and the second fmod give 315. A mirrored slot is at 360 - 315 = 45. Both values
// lie far from the wrap, so a plain difference with a small tolerance will do.
bool IsSlotYaw(float yaw) {
    const float y = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
    return std::abs(y - kSlotYaw) < 0.01f || std::abs(y - (360.0f - kSlotYaw)) < 0.01f;
}

// The classes are asked in turn and the first that fits wins. A dynamic_cast to a base class also
// succeeds, so a class derived from another in this chain must be asked for before its base.
// CheckMilestones holds the result against the authored structureType.
EnemyBuildingType TypeOfClass(const BaseEnemyBuildding& structure) {
    if (dynamic_cast<const Varnel::EnemyCastle*>(&structure)) return EnemyBuildingType::Castle;
    if (dynamic_cast<const Varnel::EnemyGate*>(&structure)) return EnemyBuildingType::Gate;
    if (dynamic_cast<const Varnel::EnemyBarrack*>(&structure)) return EnemyBuildingType::Barrack;
    if (dynamic_cast<const Varnel::EnemyTower*>(&structure)) return EnemyBuildingType::Tower;
    return EnemyBuildingType::None;
}

// Reports through fault and goes on instead of stopping, so one run can list several faults of a
// stage.
void CheckSlots(const Varnel::StageComponent& stage, int stageIndex,
                const std::function<void(std::string)>& fault) {
    if (stage.listAllyBarrack.empty()) fault("no barrack slot");
    // Offsets belong to slots by their place in the list; CheckRallyPoints reads both with the
    // same index.
    if (stage.m_ListRallyPosX.size() != stage.listAllyBarrack.size()) {
        fault(fmt::format("{} rally offsets for {} barrack slots", stage.m_ListRallyPosX.size(),
                          stage.listAllyBarrack.size()));
    }
    bool lane1 = false;
    bool lane2 = false;
    for (size_t i = 0; i < stage.listAllyBarrack.size(); ++i) {
        const Varnel::AllyBarrack* slot = stage.listAllyBarrack[i];
        if (!slot) {
            fault(fmt::format("barrack slot {} is not set", i));
            continue;
        }
        // A slot that is not set was skipped above and adds no lane, so it can also lead to the
        // two-lane fault after the loop.
        lane1 |= slot->laneAttack == 1;
        lane2 |= slot->laneAttack == 2;
        if (slot->laneAttack != 1 && slot->laneAttack != 2) {
            fault(fmt::format("barrack slot {} is on lane {}, not 1 or 2", i, slot->laneAttack));
        }
        if (!IsSlotYaw(slot->GetTransform().LocalEulerAngles().y)) {
            fault(fmt::format("barrack slot {} is not turned 315 or mirrored", i));
        }
    }
    if (stageIndex == 0 && lane2) fault("the first stage has one lane");
    if (stageIndex > 0 && !(lane1 && lane2)) fault("a stage after the first needs lanes 1 and 2");
}

void CheckMilestones(const Varnel::StageComponent& stage,
                     const std::function<void(std::string)>& fault) {
    const auto& milestones = stage.listMilestone;
    if (milestones.empty()) {
        fault("no milestone");
        return;
    }
    // Gate numbers run on across milestones, so the counter lives outside the loop.
    int nextGate = 0;
    for (size_t t = 0; t < milestones.size(); ++t) {
        const bool isLast = t + 1 == milestones.size();
        const auto& structures = milestones[t].listStructure;
        if (structures.empty()) fault(fmt::format("milestone {} is empty", t));
        // An empty last milestone gives this fault as well as the one above.
        if (isLast && structures.size() != 1)
            fault("the castle is not alone at the last milestone");
        for (const BaseEnemyBuildding* structure : structures) {
            if (!structure) {
                fault(fmt::format("milestone {} names no structure", t));
                continue;
            }
            const EnemyBuildingType type = TypeOfClass(*structure);
            if (type != structure->structureType) {
                fault(fmt::format("milestone {}: structureType does not match its class", t));
            }
            // The last milestone has its own rules, a castle on lane 0, and the continue keeps it
            // from the lane and gate rules of the milestones before it.
            if (isLast) {
                if (type != EnemyBuildingType::Castle) fault("the last milestone is no castle");
                if (structure->laneAttack != 0) fault("the castle is not on lane 0");
                continue;
            }
            if (type == EnemyBuildingType::Castle)
                fault(fmt::format("a castle at milestone {}", t));
            if (structure->laneAttack != 1 && structure->laneAttack != 2) {
                fault(
                    fmt::format("milestone {}: a structure on lane {}", t, structure->laneAttack));
            }
            // nextGate++ runs for gates alone, since && stops at the type test, and it moves on
            // even when the number is wrong. Gates numbered 0, 2, 2 give one fault: the second
            // should be 1, and the third matches 2.
            if (type == EnemyBuildingType::Gate && structure->gateIndex != nextGate++) {
                fault(fmt::format("milestone {}: gateIndex {} out of order", t,
                                  structure->gateIndex));
            }
        }
    }
}

// The box holds its centre in x and y and its full size in z and w. The margin comes off each side
// and the edge counts as inside: a width of 10 with margin 0.5 accepts up to 4.5 from the centre.
bool InBox(glm::vec2 point, glm::vec4 box, float margin) {
    return std::abs(point.x - box.x) <= box.z / 2 - margin &&
           std::abs(point.y - box.y) <= box.w / 2 - margin;
}

// Every soldier's rally point, with the rally group in either of its places, is walkable: a
// squad that cannot reach its points never reports ready, and its lane never marches.
void CheckRallyPoints(const Varnel::StageComponent& stage, const Engine::WalkableGround& ground,
                      const std::function<void(std::string)>& fault) {
    const Engine::GroundShape& shape = ground.shape;
    // The boxes are relative to the ground's position, so it is taken off a point's world position
    // before the test.
    const glm::vec3 origin = ground.GetTransform().Position();
    for (size_t i = 0; i < stage.listAllyBarrack.size(); ++i) {
        Varnel::AllyBarrack* slot = stage.listAllyBarrack[i];
        // A slot that is not set or has no offset is passed over here because CheckSlots has
        // already reported it.
        if (!slot || !slot->m_TransRallyGroup || i >= stage.m_ListRallyPosX.size()) continue;
        for (const bool spread : {false, true}) {
            // Moves the rally group in the template itself, and must come before the points' world
            // positions are read below. The group is left in its spread place afterwards, and
            // Faults runs this check last.
            slot->m_TransRallyGroup->GetTransform().SetLocalPosition(
                Varnel::AllyBarrack::RallyGroupPosition(stage.m_ListRallyPosX[i], spread));
            for (const Engine::GameObject* point : slot->m_TransRallyPoints) {
                const glm::vec3 at = point->GetTransform().Position() - origin;
                const glm::vec2 flat{at.x, at.z};
                // One box alone must hold the point with agentRadius to spare, and no blocked box
                // may contain it. Blocked boxes count at their own size, with margin 0. Height
                // plays no part.
                const bool walkable =
                    std::ranges::any_of(
                        shape.boxes,
                        [&](glm::vec4 box) { return InBox(flat, box, shape.agentRadius); }) &&
                    std::ranges::none_of(shape.blockedBoxes,
                                         [&](glm::vec4 box) { return InBox(flat, box, 0.0f); });
                if (!walkable) {
                    fault(
                        fmt::format("barrack slot {}: rally point ({:.2f}, {:.2f}) is off the "
                                    "walkable surface",
                                    i, at.x, at.z));
                    // Leaves the loop over the points but not the one over the two places, so a
                    // slot reports at most two faults.
                    break;
                }
            }
        }
    }
}

// The stored lists must be what the authoring operations collect now.
void CheckLists(Varnel::StageComponent& stage, const std::function<void(std::string)>& fault) {
    // These are copies, taken before the three calls below collect the lists anew. The comparisons
    // cover order as well as content, and the stage keeps the new lists afterwards.
    const auto base = stage.m_ListBaseComp;
    const auto torches = stage.m_ListFireEffect;
    const auto slots = stage.listAllyBarrack;
    stage.GetBaseComp();
    stage.GetFireEffect();
    stage.SetStageComponentParams();
    if (base != stage.m_ListBaseComp) fault("m_ListBaseComp is not what GetBaseComp collects");
    if (torches != stage.m_ListFireEffect)
        fault("m_ListFireEffect is not what GetFireEffect collects");
    if (slots != stage.listAllyBarrack) {
        fault("listAllyBarrack is not what SetStageComponentParams collects");
    }
    for (const auto& milestone : stage.listMilestone) {
        for (BaseEnemyBuildding* structure : milestone.listStructure) {
            // Searches the list as it was stored, so a structure counts as missing even if
            // GetBaseComp finds it now.
            if (std::ranges::find(base, structure) == base.end()) {
                fault("a structure of a milestone is not below the base control");
            }
        }
    }
}

// One line per fault, each naming the template.
std::vector<std::string> Faults(std::string_view name, int stageIndex, Engine::GameObject& root) {
    std::vector<std::string> faults;
    // Holds the result list and the name by reference, which works because the checks call it
    // before Faults returns and do not keep it.
    const auto fault = [&](std::string what) {
        faults.push_back(fmt::format("{}: {}", name, what));
    };
    auto* stage = root.GetComponent<Varnel::StageComponent>();
    if (!stage) {
        fault("no StageComponent on the root");
        return faults;
    }
    // CheckSlots has to see listAllyBarrack as stored, so it comes before CheckLists, which
    // collects that list anew. The order of the checks is also the order of the faults, which
    // TheCheckNamesTheTemplateAndEachFault compares exactly.
    CheckSlots(*stage, stageIndex, fault);
    CheckMilestones(*stage, fault);
    CheckLists(*stage, fault);
    if (!stage->m_GoldMineObj) fault("no gold mine");
    if (!stage->transDecorate) fault("no paths for the decorative soldiers");
    const auto* ground = root.GetComponentInChildren<Engine::WalkableGround>(true);
    if (!ground) {
        fault("no walkable surface");
    } else {
        CheckRallyPoints(*stage, *ground, fault);
    }
    return faults;
}

nlohmann::json ReadSettings(std::string_view file) {
    const Engine::FileReadResult read =
        Engine::ReadWholeFile((Testing::SourceTree() / "content/settings" / file).string());
    EXPECT_TRUE(read.Ok()) << file;
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw.
    return nlohmann::json::parse(read.text, nullptr, false);
}

class StageContentTest : public Testing::SceneTest {
protected:
    StageContentTest() {
        // Templates name their components by type, so the types are registered before the
        // directory is loaded.
        Engine::RegisterEngineComponents();
        Varnel::RegisterCoreComponents();
        Varnel::RegisterBattleComponents();
        Varnel::RegisterBaseComponents();
        library.LoadDirectory(Testing::SourceTree() / "content/templates");
    }
    Engine::TemplateLibrary library{scene};
};

TEST_F(StageContentTest, EveryStageTheLevelsReachIsFitToPlay) {
    const nlohmann::json templates = ReadSettings("template_config.json");
    const nlohmann::json& listStages = templates["templateConfig"]["listStages"];
    // Stops the test on a mismatch, because the loop below indexes listStages up to kStages.
    ASSERT_EQ(listStages.size(), static_cast<size_t>(kStages));
    EXPECT_EQ(ReadSettings("game_config.json")["listCameraData"].size(), listStages.size())
        << "a camera frame per stage";
    int lastShort = -1;
    // kStages is no valid index and stands for no long stage found, as -1 does for no short one.
    // The checks at the end test for both.
    int firstLong = kStages;
    int longestShort = 0;
    for (int s = 0; s < kStages; ++s) {
        const std::string name = listStages[s].get<std::string>();
        EXPECT_EQ(name, fmt::format("stages/stage_{}", s));
        Engine::GameObject* root = library.Find(name);
        ASSERT_NE(root, nullptr) << name << " is not in the content";
        const std::vector<std::string> faults = Faults(name, s, *root);
        // Expects rather than asserts, so the faults of later stages show up in the same run.
        EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
        const auto milestones = root->GetComponent<Varnel::StageComponent>()->listMilestone.size();
        // Stages below 6 milestones read the first offset list by milestone index, so longestShort
        // is the number of columns that list needs.
        if (static_cast<int>(milestones) < kLongStage) {
            lastShort = s;
            longestShort = std::max(longestShort, static_cast<int>(milestones));
        } else {
            firstLong = std::min(firstLong, s);
        }
    }
    // Every milestone index a stage asks the level offsets for has its column.
    const Engine::FileReadResult offsets = Engine::ReadWholeFile(
        (Testing::SourceTree() / "content/tables/enemy_building_level_offset.csv").string());
    ASSERT_TRUE(offsets.Ok());
    const std::string header = offsets.text.substr(0, offsets.text.find('\n'));
    // Counts how often a title is repeated in the header. The comma is part of the text searched
    // for, so a column at the very end of the line with no comma after it would not count.
    const auto columns = [&header](std::string_view title) {
        int count = 0;
        for (size_t at = header.find(title); at != std::string::npos;
             at = header.find(title, at + 1)) {
            ++count;
        }
        return count;
    };
    EXPECT_GE(columns("Level Offset 1,"), longestShort) << "offsets of the short stages";
    // Three are enough: past the end of this list a fixed step is added per milestone, as
    // LevelOffsetsOfShortAndLongStages shows.
    EXPECT_GE(columns("Level Offset 2,"), 3) << "offsets of the long stages";
    EXPECT_GE(lastShort, 0) << "no stage of fewer than 6 milestones";
    EXPECT_LT(firstLong, kStages) << "no stage of 6 milestones or more";
    // Stages of 3, 6 and 5 milestones would give lastShort 2 and firstLong 1, and fail here.
    EXPECT_LT(lastShort, firstLong) << "the short stages come first";
}

TEST_F(StageContentTest, TheCheckNamesTheTemplateAndEachFault) {
    // The single milestone is also the last one, so its tower is held to the castle's rules and
    // gives two faults. It stands alone and its structureType matches its class, so those rules
    // report nothing. The slot is given no rotation, which is neither 315 nor 45.
    const Engine::TemplateLoadResult loaded = library.LoadText("stages/broken", R"({
      "components": [ { "type": "StageComponent", "listAllyBarrack": ["Slot"],
                        "listMilestone": [["Tower"]], "m_ListRallyPosX": [] } ],
      "children": [
        { "name": "Slot", "components": [ { "type": "AllyBarrack", "laneAttack": 0 } ] },
        { "name": "Tower", "components": [ { "type": "EnemyTower", "structureType": "Tower",
                                             "laneAttack": 1 } ] }
      ]
    })",
                                                               "broken.json");
    ASSERT_NE(loaded.root, nullptr);
    // Index 2 brings in the rule that a stage after the first needs both lanes.
    const std::vector<std::string> faults = Faults("stages/broken", 2, *loaded.root);
    const std::vector<std::string> expected = {
        "stages/broken: 0 rally offsets for 1 barrack slots",
        "stages/broken: barrack slot 0 is on lane 0, not 1 or 2",
        "stages/broken: barrack slot 0 is not turned 315 or mirrored",
        "stages/broken: a stage after the first needs lanes 1 and 2",
        "stages/broken: the last milestone is no castle",
        "stages/broken: the castle is not on lane 0",
        "stages/broken: a structure of a milestone is not below the base control",
        "stages/broken: no gold mine",
        "stages/broken: no paths for the decorative soldiers",
        "stages/broken: no walkable surface",
    };
    EXPECT_EQ(faults, expected);
}

}  // namespace
