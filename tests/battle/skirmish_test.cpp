/*
 * Checks a small arena battle from the spawn requests of a building to the final count of
 * survivors. The building tests activate a camp, run frames and read the SPAWN_UNIT events it
 * raised; Serve then stands in for the spawn controller and hands soldiers back, so that slots and
 * refills can be followed. The controller tests skip that path: they put recruits straight into
 * the side lists and call the controller's update, event and quit methods themselves. Recruits
 * only count the orders they get, so no soldier acts on them.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/skirmish_building.h"
#include "battle/skirmish_controller.h"
#include "battle/skirmish_squad.h"
#include "core/event_list.h"
#include "core/unit_spawn_data.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Varnel::UnitState;
using Varnel::UnitTeam;
using Varnel::UnitType;

// A soldier that records the orders of the arena's driver instead of carrying them out.
class Recruit : public Testing::Soldier {
public:
    int marches = 0;
    int scans = 0;
    void StartMarching() override { ++marches; }
    void StartScanTarget() override { ++scans; }
};

// An entry of the update list that counts its updates and may change the list meanwhile.
class Ticker : public Varnel::BaseComponent {
public:
    int updates = 0;
    Varnel::BaseComponent* removeOnUpdate = nullptr;
    Varnel::BaseComponent* addOnUpdate = nullptr;
    void OnUpdate(float) override {
        ++updates;
        // Both pointers stay set after use, so the change is asked for again on every update until
        // the test clears them.
        if (removeOnUpdate) GamePlay()->RemoveFromUpdate(removeOnUpdate);
        if (addOnUpdate) GamePlay()->AddToUpdate(addOnUpdate);
    }
};

// The defaults describe one level 1 ally infantry soldier at the origin, so a test names only the
// fields it is about.
struct SquadDef {
    UnitTeam team = UnitTeam::Ally;
    UnitType type = UnitType::Infantry;
    int count = 1;
    int level = 1;
    int lane = 0;
    glm::vec3 position{0.0f};
    float facing = 0.0f;  // degrees about the vertical
    glm::vec3 rallyPoint{0.0f};
    float spacing = 1.0f;
    int columns = 4;
};

class SkirmishTest : public Testing::BattleTest {
protected:
    // The order of the definitions matters: squads are numbered through in the order they enter
    // building.squads, and slot numbers run on from one squad to the next.
    Varnel::SkirmishBuilding& Camp(std::initializer_list<SquadDef> defs) {
        // The camp starts inactive, so squads and refill settings can be filled in first. The test
        // switches it on when everything is in place.
        Engine::GameObject& camp = MakeInactive("Camp");
        auto& building = camp.AddComponent<Varnel::SkirmishBuilding>();
        for (const SquadDef& def : defs) {
            Engine::GameObject& object = Make("Squad", &camp);
            object.GetTransform().SetPosition(def.position);
            object.GetTransform().SetRotation(
                glm::angleAxis(glm::radians(def.facing), glm::vec3(0.0f, 1.0f, 0.0f)));
            auto& squad = object.AddComponent<Varnel::SkirmishSquad>();
            squad.unitTeam = def.team;
            squad.unitType = def.type;
            squad.count = def.count;
            squad.level = def.level;
            squad.lane = def.lane;
            squad.rallyPoint = def.rallyPoint;
            squad.spacing = def.spacing;
            squad.columns = def.columns;
            building.squads.push_back(&squad);
        }
        return building;
    }

    // Returns every request since the start of the test in the order raised, not just the new
    // ones. Serve relies on that to find where it left off.
    std::vector<Varnel::EventParam> SpawnRequests() const {
        std::vector<Varnel::EventParam> found;
        for (const Testing::RaisedEvent& event : listener->raised) {
            if (event.name == Varnel::EventList::GamePlay::SPAWN_UNIT) found.push_back(event.param);
        }
        return found;
    }

    // Does what the spawn controller does with the requests not yet served: a soldier for each,
    // in the lists of its side, handed to the building that asked.
    std::vector<Recruit*> Serve() {
        std::vector<Recruit*> made;
        const std::vector<Varnel::EventParam> requests = SpawnRequests();
        // served_ is a position in the full list of requests. After three have been served and one
        // refill is asked for, the loop runs only for index 3. Clearing listener->raised in a test
        // would leave served_ too high, and new requests would be passed over.
        for (size_t i = served_; i < requests.size(); ++i) {
            const auto& data = requests[i].p0.As<Varnel::UnitSpawnData>();
            Recruit& unit = AddRecruit(data.team, data.type, data.spawnPos);
            // The slot number must be on the soldier before AddUnit, because the building files it
            // by rallyIndex.
            unit.rallyIndex = data.rallyIndex;
            requests[i].SenderAs<Varnel::IBuilding>()->AddUnit(&unit);
            made.push_back(&unit);
        }
        served_ = requests.size();
        return made;
    }

    Recruit& AddRecruit(UnitTeam team, UnitType type, glm::vec3 pos = glm::vec3(0.0f),
                        UnitState state = UnitState::None) {
        Recruit& unit = Place<Recruit>({.team = team, .pos = pos});
        // Kind and state are set before JoinFight, so the soldier is complete when it enters the
        // lists of its side.
        unit.kind = type;
        unit.UnitState = state;
        group->JoinFight(&unit);
        return unit;
    }

    Varnel::SkirmishController& Controller() {
        return Make("Skirmish").AddComponent<Varnel::SkirmishController>();
    }

private:
    size_t served_ = 0;
};

void ExpectNear(glm::vec3 got, glm::vec3 want, int slot) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << "slot " << slot;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << "slot " << slot;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << "slot " << slot;
}

TEST_F(SkirmishTest, ASquadIsAskedForInCentredRowsAroundItsObjectAndItsRallyPoint) {
    // Five archers in three columns make a front row at x = -1, 0, 1 and a back row of two at -0.5
    // and 0.5, one spacing behind. The two tankers stand 2 apart, so each is 1 from the centre,
    // and the turn of 180 degrees swaps left and right.
    Varnel::SkirmishBuilding& camp = Camp({{.team = UnitTeam::Ally,
                                            .type = UnitType::Archer,
                                            .count = 5,
                                            .level = 4,
                                            .lane = 2,
                                            .position = {0, 0, -10},
                                            .rallyPoint = {0, 0, -4},
                                            .columns = 3},
                                           {.team = UnitTeam::Enemy,
                                            .type = UnitType::Tanker,
                                            .count = 2,
                                            .level = 7,
                                            .lane = 1,
                                            .position = {0, 0, 10},
                                            .facing = 180,
                                            .rallyPoint = {0, 0, 4},
                                            .spacing = 2,
                                            .columns = 2}});
    camp.GetGameObject().SetActive(true);
    RunFrames(1);

    struct Want {
        UnitTeam team;
        UnitType type;
        int level;
        int lane;
        // One offset serves both places: the formation at the rally point is the same as the one
        // at the squad's object, turned the same way.
        glm::vec3 offset;  // from the squad's object and from its rally point
    };
    const Want wants[] = {
        {UnitTeam::Ally, UnitType::Archer, 4, 2, {-1, 0, 0}},
        {UnitTeam::Ally, UnitType::Archer, 4, 2, {0, 0, 0}},
        {UnitTeam::Ally, UnitType::Archer, 4, 2, {1, 0, 0}},
        {UnitTeam::Ally, UnitType::Archer, 4, 2, {-0.5f, 0, -1}},  // the short back row, centred
        {UnitTeam::Ally, UnitType::Archer, 4, 2, {0.5f, 0, -1}},
        {UnitTeam::Enemy, UnitType::Tanker, 7, 1, {1, 0, 0}},  // facing back: right is -x
        {UnitTeam::Enemy, UnitType::Tanker, 7, 1, {-1, 0, 0}},
    };
    const std::vector<Varnel::EventParam> requests = SpawnRequests();
    // Must stop the test on a mismatch, since the loop uses the request index to read wants.
    ASSERT_EQ(requests.size(), std::size(wants));
    for (int slot = 0; slot < static_cast<int>(requests.size()); ++slot) {
        const Want& want = wants[slot];
        EXPECT_EQ(requests[slot].sender, &camp);
        const auto& data = requests[slot].p0.As<Varnel::UnitSpawnData>();
        // The enemy squad goes on at slot 5 where the allies stopped; numbering does not restart
        // for each squad.
        EXPECT_EQ(data.rallyIndex, slot);
        EXPECT_EQ(data.team, want.team) << "slot " << slot;
        EXPECT_EQ(data.type, want.type) << "slot " << slot;
        EXPECT_EQ(data.level, want.level) << "slot " << slot;
        EXPECT_EQ(data.lane, want.lane) << "slot " << slot;
        EXPECT_FALSE(data.isImmortal);
        const bool isAlly = want.team == UnitTeam::Ally;
        ExpectNear(data.spawnPos, glm::vec3(0, 0, isAlly ? -10 : 10) + want.offset, slot);
        ExpectNear(data.rallyPos, glm::vec3(0, 0, isAlly ? -4 : 4) + want.offset, slot);
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped and a size of 1 means equal rotations.
        EXPECT_NEAR(
            glm::abs(glm::dot(data.rot, camp.squads[isAlly ? 0 : 1]->GetTransform().Rotation())),
            1.0f, 1e-5f);
    }
    EXPECT_EQ(camp.SlotCount(), 7);
}

TEST_F(SkirmishTest, TheBuildingKeepsItsSoldiersBySlotAndCountsTheLivingOnes) {
    Varnel::SkirmishBuilding& camp = Camp({{.count = 3}});
    camp.GetGameObject().SetActive(true);
    RunFrames(1);
    const std::vector<Recruit*> made = Serve();
    ASSERT_EQ(made.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(camp.SlotUnit(slot), made[slot]);
    EXPECT_EQ(camp.AliveCount(), 3);

    // No death event is raised here. Zero hit points alone are enough for the building to treat
    // the slot as empty.
    made[1]->hitPoint = 0;
    EXPECT_EQ(camp.SlotUnit(1), nullptr);
    EXPECT_EQ(camp.AliveCount(), 2);

    Recruit& stray = AddRecruit(UnitTeam::Ally, UnitType::Infantry);
    // Three soldiers fill slots 0 to 2, so 3 is the first index out of range.
    stray.rallyIndex = 3;
    // Clearing the log ties the message below to this AddUnit call.
    log.Clear();
    camp.AddUnit(&stray);
    EXPECT_TRUE(log.Contains("is not one of its 3 slots"));
    // A refused soldier changes nothing: the slot asked for stays empty and the living count stays
    // at 2.
    EXPECT_EQ(camp.SlotUnit(3), nullptr);
    EXPECT_EQ(camp.AliveCount(), 2);
}

TEST_F(SkirmishTest, RefillsAskOnlyForFallenSlotsAndStopAfterTheirRounds) {
    Varnel::SkirmishBuilding& camp = Camp({{.count = 3}});
    // Both settings are made while the camp is still inactive, so the first interval already uses
    // them.
    camp.refillSeconds = 2.0f;
    camp.refillRounds = 1;
    camp.GetGameObject().SetActive(true);
    RunFrames(1);
    const std::vector<Recruit*> first = Serve();
    ASSERT_EQ(first.size(), 3u);
    first[2]->hitPoint = 0;

    // With the frame already run, this makes 61 frames, about 1.02 seconds. The next 61 bring it
    // to 122, about 2.03 seconds, just past the refill time of 2.
    RunFrames(60);  // one second: no round yet
    EXPECT_TRUE(Serve().empty());
    RunFrames(61);
    const std::vector<Recruit*> refill = Serve();
    // Only slot 2 has fallen, so one request comes and not three, and its soldier takes over the
    // same slot.
    ASSERT_EQ(refill.size(), 1u);
    EXPECT_EQ(refill[0]->rallyIndex, 2);
    EXPECT_EQ(camp.SlotUnit(2), refill[0]);

    refill[0]->hitPoint = 0;
    // Five more seconds would hold two further rounds if refillRounds did not limit them.
    RunFrames(300);  // the one round is spent
    EXPECT_TRUE(Serve().empty());
}

TEST_F(SkirmishTest, TheUpdateRunsEveryActiveEntryOfTheFramesListOnce) {
    Varnel::SkirmishController& controller = Controller();
    Ticker& first = Make("First").AddComponent<Ticker>();
    Ticker& second = Make("Second").AddComponent<Ticker>();
    Ticker& idle = Make("Idle").AddComponent<Ticker>();
    Ticker& late = Make("Late").AddComponent<Ticker>();
    idle.GetGameObject().SetActive(false);
    first.removeOnUpdate = &second;  // taken out during the frame: it still runs this frame
    first.addOnUpdate = &late;       // put in during the frame: it runs from the next
    // The list is set outright, so it holds exactly these three in this order. First runs before
    // second and so removes it before its turn; late is left out on purpose.
    Testing::Edit(group->listBaseControl) = {&first, &second, &idle};

    controller.BehaviourUpdate(1.0f / 60.0f);
    EXPECT_EQ(first.updates, 1);
    // Second is already out of the list at this point, yet it was in the list when the frame
    // began.
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(idle.updates, 0);
    EXPECT_EQ(late.updates, 0);

    // Without this, first would repeat its removal and its addition in the next update, and the
    // counts would no longer show one change alone.
    first.removeOnUpdate = first.addOnUpdate = nullptr;
    controller.BehaviourUpdate(1.0f / 60.0f);
    EXPECT_EQ(first.updates, 2);
    // The removal takes hold one frame late, and so does the addition: second stays at 1 while
    // late gets its first update.
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(late.updates, 1);
}

TEST_F(SkirmishTest, DeathsAreBookedAndASideThatFallsIsLoggedEachTime) {
    Varnel::SkirmishController& controller = Controller();
    Recruit& ally = AddRecruit(UnitTeam::Ally, UnitType::Infantry);
    Recruit& enemy = AddRecruit(UnitTeam::Enemy, UnitType::Archer);
    Recruit& lastEnemy = AddRecruit(UnitTeam::Enemy, UnitType::Sniper);
    // Hit points go to zero before the report, the state a dead soldier is in. The event goes
    // straight to the controller, not through the bus.
    const auto dies = [&](Recruit& unit) {
        unit.hitPoint = 0;
        controller.OnEventRaise(Varnel::EventList::GamePlay::UNIT_DEAD,
                                Varnel::EventParam(&unit, false));
    };

    // One of two enemies falls, so the side still stands and nothing may be logged yet.
    dies(enemy);
    EXPECT_EQ(std::ranges::count(group->listEnemyUnit, &enemy), 0);
    EXPECT_EQ(std::ranges::count(group->listEnemyDamageable, &enemy), 0);
    EXPECT_EQ(group->listEnemyUnit.size(), 1u);
    EXPECT_EQ(log.Count("side falls"), 0u);

    dies(lastEnemy);
    EXPECT_TRUE(group->listEnemyUnit.empty());
    EXPECT_EQ(log.Count("skirmish: the Enemy side falls after"), 1u);
    dies(lastEnemy);  // a second report of the same death changes nothing
    EXPECT_EQ(log.Count("skirmish: the Enemy side falls after"), 1u);

    // A side that gets a soldier back stands again, so losing that soldier is a new fall and the
    // count goes from 1 to 2.
    Recruit& reinforcement = AddRecruit(UnitTeam::Enemy, UnitType::Infantry);
    controller.BehaviourUpdate(1.0f / 60.0f);
    dies(reinforcement);
    EXPECT_EQ(log.Count("skirmish: the Enemy side falls after"), 2u);
    EXPECT_EQ(log.Count("skirmish: the Ally side falls"), 0u);
    // The dead enemies must not disturb the other side's list.
    EXPECT_EQ(group->listAllyUnit, std::vector<Varnel::BaseUnit*>{&ally});
}

TEST_F(SkirmishTest, AlliesMarchOnlyOnceNoneIsOnTheWayToItsRallyPoint) {
    Varnel::SkirmishController& controller = Controller();
    // One recruit for each state that matters. The one in Rally holds everybody back, including
    // the enemy in Wait, which is why the first check gives no orders at all.
    Recruit& waiting = AddRecruit(UnitTeam::Ally, UnitType::Infantry, {}, UnitState::Wait);
    Recruit& walking = AddRecruit(UnitTeam::Ally, UnitType::Archer, {}, UnitState::Rally);
    Recruit& fighting = AddRecruit(UnitTeam::Ally, UnitType::Tanker, {}, UnitState::Attack);
    Recruit& held = AddRecruit(UnitTeam::Enemy, UnitType::Infantry, {}, UnitState::Wait);
    Recruit& scanning = AddRecruit(UnitTeam::Enemy, UnitType::Archer, {}, UnitState::Scan);
    const auto check = [&] {
        controller.OnEventRaise(Varnel::EventList::GamePlay::CHECK_UNIT_MARCHING, {});
    };

    check();
    EXPECT_EQ(waiting.marches, 0);
    EXPECT_EQ(held.scans, 0);

    // Nobody is in Rally any more, so the next check releases both waiting allies and sets the
    // held enemy scanning.
    walking.UnitState = UnitState::Wait;
    check();
    EXPECT_EQ(waiting.marches, 1);
    EXPECT_EQ(walking.marches, 1);
    EXPECT_EQ(fighting.marches, 0);  // already on its way: its fight goes on
    EXPECT_EQ(held.scans, 1);
    // Only enemies in Wait get the order; this one is scanning already.
    EXPECT_EQ(scanning.scans, 0);
    EXPECT_EQ(log.Count("skirmish: the allies march after"), 1u);
}

TEST_F(SkirmishTest, QuitLogsTheSurvivorsOfEverySideAndKind) {
    Varnel::SkirmishController& controller = Controller();
    AddRecruit(UnitTeam::Ally, UnitType::Infantry);
    AddRecruit(UnitTeam::Ally, UnitType::Infantry);
    // Still in the lists of its side with zero hit points, so the count must go by life and not by
    // list size: 2 infantry, not 3.
    AddRecruit(UnitTeam::Ally, UnitType::Infantry).hitPoint = 0;  // dying, not yet booked
    AddRecruit(UnitTeam::Enemy, UnitType::Sniper);
    log.Clear();

    controller.BehaviourQuitApp();
    // Two sides with six kinds each give twelve lines, and kinds without a survivor are written
    // with 0. The whole list is compared, so an additional line of this log type or another order
    // fails too.
    const std::vector<std::string> want = {
        "skirmish: Ally Infantry 2 alive",  "skirmish: Ally Archer 0 alive",
        "skirmish: Ally Tanker 0 alive",    "skirmish: Ally Cannon 0 alive",
        "skirmish: Ally Hammer 0 alive",    "skirmish: Ally Sniper 0 alive",
        "skirmish: Enemy Infantry 0 alive", "skirmish: Enemy Archer 0 alive",
        "skirmish: Enemy Tanker 0 alive",   "skirmish: Enemy Cannon 0 alive",
        "skirmish: Enemy Hammer 0 alive",   "skirmish: Enemy Sniper 1 alive"};
    EXPECT_EQ(log.Lines(Engine::LogType::Log), want);
}

}  // namespace
