// The ally controller between the popups' requests and the gold: the purchase lock, what each
// purchase changes and reports, the unit kind of a barrack, and fallen enemy structures.

#include "base/ally_controller.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/idle_group.h"
#include "battle/base_enemy_buildding.h"
#include "config/balance_config.h"
#include "config/game_config.h"
#include "config/unit_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "engine/scene.h"
#include "tests/base/barrack_fixture.h"
#include "tests/support/read_only_edit.h"
#include "ui/popup_barrack_build.h"

namespace {

using Varnel::AllyBarrack;
using Varnel::EventParam;
using Varnel::UnitType;
using Events = Varnel::EventList::GamePlay;

// Clears the purchase lock on every gold change, as the interface controller does.
// Any enemy structure: the controller reads only its kind and gate index.
class Ruin : public Varnel::BaseEnemyBuildding {};

// Puts an AllyController and an IdleGroup beside the base fixture's barracks and gives the config
// the two unit kinds that the tests name. A test sets gold, lock and selection, raises a request
// as a popup would, and reads the outcome from the player record, the barrack, the analytics
// outbox and the recorded events. The controller answers inside Raise, so most results can be
// checked on the very next line.
class AllyControllerTest : public Testing::BarrackTest {
protected:
    // The base constructor calls back so that this class can add its components below the event
    // object. unitRow and idle are not constructed at that time, so the callback must keep to what
    // the base offers, such as Make. That is also why idle is fetched from the pool in the body,
    // once the component exists.
    AllyControllerTest()
        : BarrackTest([this](Engine::GameObject& events) {
              Make("Idle", &events).AddComponent<Varnel::IdleGroup>();
              Make("Ally", &events).AddComponent<Varnel::AllyController>();
          }) {
        Varnel::GameConfig& config = *Varnel::Pool::Get<Varnel::GameConfig>();
        Varnel::BalanceConfig balance;
        for (auto [type, name] :
             {std::pair{UnitType::Infantry, "Footman"}, std::pair{UnitType::Archer, "Bowman"}}) {
            Varnel::UnitConfig row;
            row.name = name;
            row.unitType = type;
            row.hitPoint = 100;
            balance.allyUnitConfig.push_back(row);
        }
        config.listBalanceConfig.push_back(balance);
        // The pointer must go to the list's own copy and be taken after the push_back, because the
        // local balance ends with this constructor.
        config.BalanceConfig = &config.listBalanceConfig.back();
        unitRow.hitPoint = 100;
        player.level = 4;
        player.levelTracking = 4;
        idle = Varnel::Pool::Get<Varnel::IdleGroup>();
    }

    static void Raise(std::string_view gameEvent, const EventParam& param = {}) {
        Varnel::EventController::RaiseEvent(gameEvent, param);
    }
    // TakeAll also empties the outbox. The tests therefore call this once just to drop older
    // reports and again to read those of the step under test.
    static std::vector<Varnel::QueuedAnalyticEvent> Reported() {
        return Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->TakeAll();
    }
    static std::vector<std::string> Names(const std::vector<Varnel::QueuedAnalyticEvent>& events) {
        std::vector<std::string> names;
        for (const auto& evt : events) names.push_back(evt.name);
        return names;
    }
    // The events raised from the mark on, gold changes and spawns left out.
    std::vector<std::string> RaisedSince(size_t mark) const {
        std::vector<std::string> names;
        // mark is a size of the recorded list taken earlier, so the walk starts with the first
        // event added since. A mark equal to the present size gives an empty result.
        for (size_t i = mark; i < recruiter->raised.size(); ++i) {
            const std::string& name = recruiter->raised[i].name;
            if (name != Events::UPDATE_GOLD && name != Events::SPAWN_UNIT) names.push_back(name);
        }
        return names;
    }
    // Makes a soldier without a barrack. It has to be entered in the group's unit list, since a
    // unit upgrade and the level booster are expected to reach it there. The shared unitRow serves
    // as its config whatever its kind.
    Testing::Recruit& Soldier(UnitType kind, int level) {
        auto& soldier = Make("Soldier").AddComponent<Testing::Recruit>();
        soldier.kind = kind;
        soldier.unitTeam = Varnel::UnitTeam::Ally;
        soldier.m_Config = &unitRow;
        soldier.level = level;
        Testing::Edit(group->listAllyUnit).push_back(&soldier);
        return soldier;
    }
    Varnel::BaseEnemyBuildding& Structure(Varnel::EnemyBuildingType type, int gateIndex) {
        auto& structure = Make("Structure").AddComponent<Ruin>();
        structure.structureType = type;
        structure.gateIndex = gateIndex;
        return structure;
    }

    Varnel::UnitConfig unitRow;
    Varnel::IdleGroup* idle = nullptr;
};

// Every request the controller may refuse, beside one it carries out of each kind.
TEST_F(AllyControllerTest, EachRequestIsCarriedOutOrRefusedWithoutATrace) {
    enum class Request { Build, UpgradeByGold, UpgradeByAd, UnitUpgrade, ChooseKind };
    // Slot, Built and Highest stand for levels 0, 1 and 2. With None a barrack is still made but
    // not selected, so a refusal comes from the missing selection and not from a missing barrack.
    enum class Target { Slot, Built, Highest, None };
    // The gold in the rows sits around the prices. A build costs 100, so 150 leaves 50 and 99 is
    // refused; an upgrade from level 1 costs 200, so 250 leaves 50 and 199 is refused. A unit
    // upgrade brings its price along: 80 less 30 leaves 50, and 29 is one short.
    struct Case {
        std::string_view what;
        Request request;
        Target target;
        int gold;
        // The lock stops a paid upgrade and a unit upgrade, but not a build or an upgrade by an
        // ad.
        bool locked;
        // A cost of -30 must be refused, because taking it off 80 would hand out gold and leave
        // 110.
        int unitCost;  // a unit upgrade's cost
        int unitLevels;
        bool done;
        int goldAfter;
        // A build and a paid upgrade leave the lock on after their own gold change. A unit upgrade
        // ends with it off again, and an upgrade by an ad, which moves no gold, leaves it as it
        // was.
        bool lockedAfter;
        std::vector<std::string> reported;
    } const cases[] = {
        {"a build",
         Request::Build,
         Target::Slot,
         150,
         false,
         0,
         0,
         true,
         50,
         true,
         {"money_spent", "build_barrack"}},
        {"a build under the lock",
         Request::Build,
         Target::Slot,
         150,
         true,
         0,
         0,
         true,
         50,
         true,
         {"money_spent", "build_barrack"}},
        {"a build short of gold",
         Request::Build,
         Target::Slot,
         99,
         false,
         0,
         0,
         false,
         99,
         false,
         {}},
        {"a build with no barrack selected",
         Request::Build,
         Target::None,
         150,
         false,
         0,
         0,
         false,
         150,
         false,
         {}},
        {"a build at the highest level",
         Request::Build,
         Target::Highest,
         5000,
         false,
         0,
         0,
         false,
         5000,
         false,
         {}},
        {"a paid upgrade",
         Request::UpgradeByGold,
         Target::Built,
         250,
         false,
         0,
         0,
         true,
         50,
         true,
         {"money_spent", "upgrade_barrack"}},
        {"a paid upgrade under the lock",
         Request::UpgradeByGold,
         Target::Built,
         250,
         true,
         0,
         0,
         false,
         250,
         true,
         {}},
        {"a paid upgrade short of gold",
         Request::UpgradeByGold,
         Target::Built,
         199,
         false,
         0,
         0,
         false,
         199,
         false,
         {}},
        {"a paid upgrade at the highest level",
         Request::UpgradeByGold,
         Target::Highest,
         5000,
         false,
         0,
         0,
         false,
         5000,
         false,
         {}},
        {"a paid upgrade with no barrack selected",
         Request::UpgradeByGold,
         Target::None,
         5000,
         false,
         0,
         0,
         false,
         5000,
         false,
         {}},
        {"an upgrade by an ad under the lock and without gold",
         Request::UpgradeByAd,
         Target::Built,
         0,
         true,
         0,
         0,
         true,
         0,
         true,
         {"upgrade_barrack"}},
        {"an upgrade by an ad at the highest level",
         Request::UpgradeByAd,
         Target::Highest,
         0,
         false,
         0,
         0,
         false,
         0,
         false,
         {}},
        {"a unit upgrade",
         Request::UnitUpgrade,
         Target::None,
         80,
         false,
         30,
         1,
         true,
         50,
         false,
         {"money_spent", "upgrade_unit"}},
        {"a unit upgrade under the lock",
         Request::UnitUpgrade,
         Target::None,
         80,
         true,
         30,
         1,
         false,
         80,
         true,
         {}},
        {"a unit upgrade short of gold",
         Request::UnitUpgrade,
         Target::None,
         29,
         false,
         30,
         1,
         false,
         29,
         false,
         {}},
        {"a unit upgrade of a negative cost",
         Request::UnitUpgrade,
         Target::None,
         80,
         false,
         -30,
         1,
         false,
         80,
         false,
         {}},
        {"a unit upgrade of no level",
         Request::UnitUpgrade,
         Target::None,
         80,
         false,
         30,
         0,
         false,
         80,
         false,
         {}},
        {"a kind chosen",
         Request::ChooseKind,
         Target::Built,
         0,
         false,
         0,
         0,
         true,
         0,
         false,
         {"change_unit"}},
        {"a kind chosen with no barrack selected",
         Request::ChooseKind,
         Target::None,
         0,
         false,
         0,
         0,
         false,
         0,
         false,
         {}},
    };
    auto& openPopup =
        MakeInactive("OpenPopup", &ui->GetGameObject()).AddComponent<Varnel::PopupBarrackBuild>();
    ui->OnInit();
    for (const Case& c : cases) {
        const int startLevel = c.target == Target::Highest ? 2 : c.target == Target::Built ? 1 : 0;
        AllyBarrack& barrack = MakeBarrack(1, startLevel);
        group->allyBarrackSelected = c.target == Target::None ? nullptr : &barrack;
        Testing::Edit(group->isUpgrading) = c.locked;
        // Gold is assigned and not added, because a gold change raised by AddGold would clear the
        // lock set just above.
        player.gold = c.gold;
        const int savedLevel = player.listAllyBuilding[barrack.buildingIndex].level;
        // The player record lasts through all cases and a carried-out unit upgrade raises this
        // level, so each case compares with the value before its own request.
        const int archerLevel = player.GetLevelUnit(UnitType::Archer, true);
        Reported();
        // The request itself will be the event at this index, which is why the check further down
        // starts one later.
        const size_t mark = recruiter->raised.size();
        // Opened anew in each round, since a chosen kind closes the popup and the refused one must
        // be seen to leave it open.
        ui->ShowPopup(&openPopup);

        switch (c.request) {
            case Request::Build:
                Raise(Events::BUILD_BARRACK);
                break;
            case Request::UpgradeByGold:
                // The flag tells how the upgrade is paid: true takes the barrack's price in gold,
                // false stands for an ad and takes none.
                Raise(Events::UPGRADE_BARRACK, EventParam(nullptr, true));
                break;
            case Request::UpgradeByAd:
                Raise(Events::UPGRADE_BARRACK, EventParam(nullptr, false));
                break;
            case Request::UnitUpgrade:
                Raise(Events::UNIT_UPGRADE,
                      EventParam(nullptr, UnitType::Archer, c.unitCost, c.unitLevels));
                break;
            case Request::ChooseKind:
                Raise(Events::CHOOSE_SPAWN_UNIT, EventParam(nullptr, UnitType::Archer));
                break;
        }

        EXPECT_EQ(player.gold, c.goldAfter) << c.what;
        EXPECT_EQ(group->isUpgrading, c.lockedAfter) << c.what;
        EXPECT_EQ(Names(Reported()), c.reported) << c.what;
        const bool isBarrackStep = c.request == Request::Build ||
                                   c.request == Request::UpgradeByGold ||
                                   c.request == Request::UpgradeByAd;
        const bool isPurchase = isBarrackStep || c.request == Request::UnitUpgrade;
        // A purchase that goes through refreshes the interface first and asks for a save after it,
        // and the order is part of the check. A refusal raises neither, and nor does choosing a
        // kind, although that is reported to analytics.
        const std::vector<std::string> wantRaised =
            c.done && isPurchase
                ? std::vector<std::string>{std::string(Events::UI_UPDATE_INFO),
                                           std::string(Varnel::EventList::SAVE_DATA)}
                : std::vector<std::string>{};
        EXPECT_EQ(RaisedSince(mark + 1), wantRaised) << c.what;  // after the request
        if (isBarrackStep) {
            // A step that is carried out has started but not finished at this point: the barrack
            // is upgrading while its saved level is already one higher.
            EXPECT_EQ(barrack.isUpgrading, c.done) << c.what;
            EXPECT_EQ(player.listAllyBuilding[barrack.buildingIndex].level,
                      savedLevel + (c.done ? 1 : 0))
                << c.what;
            // The selection is dropped with the purchase, so a second request cannot hit the same
            // barrack until it is selected again.
            if (c.done) {
                EXPECT_EQ(group->allyBarrackSelected, nullptr) << c.what;
            }
        }
        if (c.request == Request::UnitUpgrade) {
            EXPECT_EQ(player.GetLevelUnit(UnitType::Archer, true),
                      archerLevel + (c.done ? c.unitLevels : 0))
                << c.what;
        }
        if (c.request == Request::ChooseKind) {
            EXPECT_EQ(barrack.UnitTypeSpawn, c.done ? UnitType::Archer : UnitType::Infantry)
                << c.what;
            EXPECT_EQ(openPopup.IsActive(), !c.done) << c.what << ": every popup closes";
            EXPECT_EQ(ui->isShowPopup, !c.done) << c.what;
        }
        group->allyBarrackSelected = nullptr;
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << "refusals are warnings";
}

// Follows the lock across two barracks: a build sets it, two affordable purchases bounce off it,
// and a gold change from elsewhere lets the next one through.
TEST_F(AllyControllerTest, APaidUpgradeRightAfterABuildWaitsForTheNextGoldChange) {
    AllyBarrack& built = MakeBarrack(1, 1);
    AllyBarrack& slot = MakeBarrack(2, 0);
    player.gold = 1000;
    group->allyBarrackSelected = &slot;
    Raise(Events::BUILD_BARRACK);
    ASSERT_EQ(player.gold, 900);

    group->allyBarrackSelected = &built;
    Raise(Events::UPGRADE_BARRACK, EventParam(nullptr, true));
    // This costs 10 and the upgrade above 200, both well within the 900 left, so the lock is what
    // stops them.
    Raise(Events::UNIT_UPGRADE, EventParam(nullptr, UnitType::Infantry, 10, 1));
    EXPECT_EQ(player.gold, 900) << "both are refused while the build's lock holds";
    EXPECT_FALSE(built.isUpgrading);

    // The amount does not matter, the change does: it clears the lock. The gold is then 905, and
    // the upgrade for 200 brings it to 705.
    player.AddGold(5, "");  // a coin picked up
    Raise(Events::UPGRADE_BARRACK, EventParam(nullptr, true));
    EXPECT_EQ(player.gold, 705);
    EXPECT_TRUE(built.isUpgrading);
}

TEST_F(AllyControllerTest, TwoUnitUpgradesInOneFrameBothGoThrough) {
    player.gold = 100;
    player.SetLevelUnit(UnitType::Archer, true, 5);
    // Each upgrade costs 40 and adds one level, so 100 gold goes to 60 and then 20, and the level
    // from 5 to 7. Unlike after a build, no other gold change is needed in between.
    Raise(Events::UNIT_UPGRADE, EventParam(nullptr, UnitType::Archer, 40, 1));
    Raise(Events::UNIT_UPGRADE, EventParam(nullptr, UnitType::Archer, 40, 1));
    EXPECT_EQ(player.gold, 20) << "the first one's gold change frees the lock again";
    EXPECT_EQ(player.GetLevelUnit(UnitType::Archer, true), 7);
    EXPECT_FALSE(group->isUpgrading);
}

TEST_F(AllyControllerTest, AUnitUpgradeLiftsThatKindOnTheFieldAndReportsTheLevelBefore) {
    player.gold = 1000;
    player.SetLevelUnit(UnitType::Archer, true, 4);
    player.SetLevelUnit(UnitType::Infantry, true, 9);
    Testing::Recruit& archer = Soldier(UnitType::Archer, 4);
    Testing::Recruit& footman = Soldier(UnitType::Infantry, 9);
    // The booster adds 30 to the soldiers already on the field: the archer goes from 4 to 34 and
    // the footman from 9 to 39. The saved levels stay without it.
    idle->SetBoosterUnitLevel(true);
    ASSERT_EQ(archer.level, 34);
    Reported();

    // The request carries the kind, the price for the whole step and the number of levels. Ten
    // levels at once take the saved 4 to 14, and the archer on the field to 14 plus 30.
    Raise(Events::UNIT_UPGRADE, EventParam(nullptr, UnitType::Archer, 300, 10));
    EXPECT_EQ(player.GetLevelUnit(UnitType::Archer, true), 14);
    EXPECT_EQ(archer.level, 44) << "the saved level and the booster's 30";
    EXPECT_EQ(footman.level, 39) << "another kind keeps its level";
    EXPECT_EQ(player.gold, 700);

    const auto reported = Reported();
    ASSERT_EQ(Names(reported), (std::vector<std::string>{"money_spent", "upgrade_unit"}));
    // The goal is built from the name of the kind, while unit_type below carries the name from the
    // config row. The two differ in the fixture on purpose of telling them apart.
    EXPECT_EQ(std::get<std::string>(reported[0].params.at("goal_spent")), "OnUpgradeUnit_Archer");
    EXPECT_EQ(std::get<int>(reported[0].params.at("amount_spent")), 300);
    EXPECT_EQ(std::get<std::string>(reported[1].params.at("unit_type")), "Bowman");
    // The unit level is the one before the step, 4 and not 14, so the report has to take it before
    // the new level is stored.
    EXPECT_EQ(std::get<int>(reported[1].params.at("unit_level")), 4);
    EXPECT_EQ(std::get<int>(reported[1].params.at("level")), 4);
}

// The two barracks differ in index, kind and name, so a report that mixed them up would show in
// the values.
TEST_F(AllyControllerTest, ABuildAndAnUpgradeReportTheBarrackAndTheirGold) {
    AllyBarrack& slot = MakeBarrack(1, 0, UnitType::Archer);
    AllyBarrack& built = MakeBarrack(2, 1, UnitType::Infantry);
    built.GetGameObject().SetName("Barrack_West");
    player.gold = 1000;
    Reported();

    group->allyBarrackSelected = &slot;
    Raise(Events::BUILD_BARRACK);
    // A change of 0 still counts as a gold change and frees the lock left by the build. Without it
    // the paid upgrade below would be refused.
    player.AddGold(0, "");
    group->allyBarrackSelected = &built;
    Raise(Events::UPGRADE_BARRACK, EventParam(nullptr, true));

    const auto reported = Reported();
    ASSERT_EQ(Names(reported), (std::vector<std::string>{"money_spent", "build_barrack",
                                                         "money_spent", "upgrade_barrack"}));
    EXPECT_EQ(std::get<std::string>(reported[0].params.at("goal_spent")), "BuildAllyBarrack");
    EXPECT_EQ(std::get<int>(reported[0].params.at("amount_spent")), 100);
    EXPECT_EQ(std::get<int>(reported[1].params.at("barrack_index")), slot.buildingIndex);
    EXPECT_EQ(std::get<std::string>(reported[1].params.at("barrack_unit_type")), "Bowman");
    // The barrack's object name ends the goal of an upgrade, so renaming the object changes what
    // is reported. The goal of a build is a fixed text.
    EXPECT_EQ(std::get<std::string>(reported[2].params.at("goal_spent")),
              "UpgradeAllyBarrack_Barrack_West");
    EXPECT_EQ(std::get<int>(reported[2].params.at("amount_spent")), 200);
    EXPECT_EQ(std::get<int>(reported[3].params.at("barrack_index")), built.buildingIndex);
    EXPECT_EQ(std::get<std::string>(reported[3].params.at("barrack_unit_type")), "Footman");
    // 1000 less 100 for the build and 200 for the upgrade from level 1.
    EXPECT_EQ(player.gold, 700);
}

TEST_F(AllyControllerTest, AChosenKindIsSavedAndTheCameraZoomsOut) {
    AllyBarrack& barrack = MakeBarrack(1, 2);
    FillSquad(barrack);
    const std::vector<Varnel::BaseUnit*> squad = Squad(barrack);
    ASSERT_FALSE(squad.empty());
    // Starts a zoom first, so that the request has something to undo and the flag checked below is
    // on beforehand.
    touch->CameraZoomIn({1.0f, 0.0f, 1.0f});
    group->allyBarrackSelected = &barrack;

    Raise(Events::CHOOSE_SPAWN_UNIT, EventParam(nullptr, UnitType::Archer));
    EXPECT_EQ(player.listAllyBuilding[barrack.buildingIndex].unitType,
              static_cast<int>(UnitType::Archer));
    EXPECT_TRUE(Squad(barrack).empty()) << "the waiting squad of the old kind is gone";
    EXPECT_TRUE(touch->isZooming) << "a zoom-out without delay still waits for the next frame";
    // The frame has to pass before the flag falls, so code that taps a barrack right after
    // choosing a kind still finds the camera zooming.
    RunFrames(1);
    EXPECT_FALSE(touch->isZooming);
}

TEST_F(AllyControllerTest, AMarchingCheckSendsReadyLanesOff) {
    AllyBarrack& barrack = MakeBarrack(1, 1);
    FillSquad(barrack);
    // The squad is copied before the event, because marching empties the barrack's own list and
    // the loop below would have nothing to look at.
    const std::vector<Varnel::BaseUnit*> squad = Squad(barrack);
    ASSERT_FALSE(squad.empty());
    Raise(Events::CHECK_UNIT_MARCHING);
    for (const Varnel::BaseUnit* unit : squad) {
        // The cast holds because the soldiers in this fixture are Testing::Recruit objects, which
        // count their marches.
        EXPECT_EQ(static_cast<const Testing::Recruit*>(unit)->marches, 1);
    }
}

// What a fallen structure leaves in the save record, the log and the idle gold. The milestones
// move on for every structure; only a gate past the first one counts as a gate passed.
TEST_F(AllyControllerTest, AFallenStructureRecordsItsGateAndItsIdleGold) {
    using Varnel::EnemyBuildingType;
    struct Case {
        EnemyBuildingType type;
        int gateIndex;
        bool hasGoldMine;
        // A tower or a barrack leaves the 7 from before; a gate or the castle writes its own
        // index, even when that is lower. Gate 0 is recorded and logged as well but does not count
        // as passed.
        int currentGateAfter;
        // The structure brings 10 gold, so 50 becomes 60 without a gold mine. With one the idle
        // gold stays at 50.
        int idleAfter;
        bool gatePassed;
        std::vector<std::string> errors;
    } const cases[] = {
        {EnemyBuildingType::Tower, 3, false, 7, 60, false, {}},
        {EnemyBuildingType::Barrack, -1, true, 7, 50, false, {}},
        {EnemyBuildingType::Gate, 2, false, 2, 60, true, {"GATE 2"}},
        {EnemyBuildingType::Gate, 0, true, 0, 50, false, {"GATE 0"}},
        {EnemyBuildingType::Castle, 5, false, 5, 60, true, {"GATE 5"}},
    };
    for (const Case& c : cases) {
        const std::string what = fmt::format("{} {}", Varnel::EnumName(c.type), c.gateIndex);
        // The starting values differ from the expected results, so a field that was wrongly left
        // alone or wrongly reset can be told from the right outcome. They are set again for each
        // case because the record is shared.
        player.currentGate = 7;
        player.goldIdleOnline = 50;
        player.numberWaveAllyUnit = 4;
        player.numberWaveAllyUnitGate = 3;
        game.isHaveGoldMine = c.hasGoldMine;
        // The whole list of errors is compared below, so messages of the case before must be gone.
        log.Clear();
        Reported();
        const int saves = recruiter->Count(Varnel::EventList::SAVE_DATA);
        Varnel::BaseEnemyBuildding& structure = Structure(c.type, c.gateIndex);

        // The structure travels as the sender, and the handler reads its kind and gate index from
        // there. The 10 is the gold it leaves.
        Raise(Events::DESTROY_STRUCTURE, EventParam(&structure, structure.ID(), 10));
        EXPECT_EQ(player.currentGate, c.currentGateAfter) << what;
        EXPECT_EQ(player.goldIdleOnline, c.idleAfter) << what;
        EXPECT_EQ(log.Errors(), c.errors) << what;
        EXPECT_EQ(player.numberWaveAllyUnit, 0) << what << ": the milestones moved on";
        // This second counter starts over only when a gate was passed; otherwise it keeps its 3.
        EXPECT_EQ(player.numberWaveAllyUnitGate, c.gatePassed ? 0 : 3) << what;
        const std::vector<std::string> reported = Names(Reported());
        EXPECT_EQ(std::ranges::count(reported, "PASS_GATE"), c.gatePassed ? 1 : 0) << what;
        // One fallen structure asks for exactly one save, whichever kind it was.
        EXPECT_EQ(recruiter->Count(Varnel::EventList::SAVE_DATA), saves + 1) << what;
    }
}

TEST_F(AllyControllerTest, ARequestWithAWronglyTypedValueStopsTheGame) {
    MakeBarrack(1, 1);
    // A barrack is selected so that the request cannot end early as one without a selection.
    group->allyBarrackSelected = group->listAllyBarrack.front();
    // The second value must be a bool, and the int 1 is not converted to true. A death test runs
    // the call in a process of its own, so the fixture is still whole for the next line.
    EXPECT_DEATH(Raise(Events::UPGRADE_BARRACK, EventParam(nullptr, 1)), "");
    // Without a sender there is no structure to read. The game has to stop with a message that
    // names the sender, not carry on with a null pointer.
    EXPECT_DEATH(Raise(Events::DESTROY_STRUCTURE, EventParam(nullptr, 0, 10)), "sender");
}

}  // namespace
