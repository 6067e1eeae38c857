/*
 * Drives the game controller through whole levels: the start sequence, falling structures, the
 * win, the next level, and the gold, coin, unlock and rating requests that reach it as events.
 * Most tests start a level on a small stage of five structures, raise events or deal damage, let
 * simulated time pass and then read the save record, the recorded events or the analytics outbox.
 * Many effects are delayed, so checks often sit just before and just after the moment one is due.
 * The Fallen tests use a lighter battle scene and hand unit deaths straight to the controller.
 */
#include "battle/game_controller.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "base/game_touch.h"
#include "battle/coin_drop.h"
#include "battle/stage_component.h"
#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/play_ledger.h"
#include "core/pool.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/controller/services_controller.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/level_fixture.h"
#include "tests/support/hud_fixture.h"
#include "ui/popup_progress_reward.h"
#include "ui/popup_unlock_unit.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Varnel::GameState;
using Varnel::UnitType;

// Counts only events still waiting in the outbox, since relaying them to the services takes them
// out. The name must match in full, so "play_level" does not count "play_level_first_time".
int Outboxed(std::string_view name) {
    const auto& pending = Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending();
    return static_cast<int>(std::ranges::count_if(
        pending, [name](const Varnel::QueuedAnalyticEvent& e) { return e.name == name; }));
}

class GameControllerTest : public Testing::LevelTest {};

TEST_F(GameControllerTest, WithTheIntroTheInterfaceAndTheInputComeBackFiveSecondsIntoPlay) {
    game->isHaveIntroOutTro = true;
    ui->CanvasGroup = &ui->GetGameObject().AddComponent<Engine::CanvasGroup>();
    StartScene();
    RunFrames(1, kFrame);
    // The limit of 600 frames makes a start sequence that never ends fail the assertion below
    // instead of hanging the run.
    for (int frame = 0; frame < 600 && controller->IsSpawningLevel(); ++frame) {
        RunFrames(1, kFrame);
    }
    ASSERT_EQ(game->gameState, GameState::Playing);
    EXPECT_TRUE(touch->isEnable);
    EXPECT_TRUE(touch->m_IsIntroOutro) << "input is not taken during the intro";
    EXPECT_EQ(ui->CanvasGroup->alpha, 0.0f);
    // 4.9 s and then 0.2 s more put the checks on both sides of the five seconds. Until then
    // isEnable is already true and m_IsIntroOutro alone marks the input as held back.
    RunSeconds(4.9);
    EXPECT_TRUE(touch->m_IsIntroOutro);
    EXPECT_EQ(ui->CanvasGroup->alpha, 0.0f);
    RunSeconds(0.2);
    EXPECT_FALSE(touch->m_IsIntroOutro || touch->isZooming);
    EXPECT_EQ(ui->CanvasGroup->alpha, 1.0f);
    EXPECT_TRUE(ui->CanvasGroup->blocksRaycasts) << "and takes the pointer again";
}

// The run's first stage stands from its first frame, the intro playing over it; a later level
// keeps the old stage up for the intro's 2 s before it is swapped.
TEST_F(GameControllerTest, TheFirstStageStandsAtOnceAndALaterOneAfterTheIntro) {
    game->isHaveIntroOutTro = true;
    StartScene();
    RunFrames(1, kFrame);
    ASSERT_NE(group->curStage, nullptr) << "no empty field at the start";
    StartAndPlay();
    const Varnel::StageComponent* first = group->curStage;
    Varnel::EventController::RaiseEvent(Events::NEW_GAME);
    // 1.9 s is just short of the 2 s intro, and the 0.3 s below goes past it. After the swap only
    // the presence of a stage is checked, because a new stage could be given the address of the
    // freed one.
    RunSeconds(1.9);
    EXPECT_EQ(group->curStage, first) << "the intro plays over the stage being left";
    EXPECT_TRUE(controller->IsSpawningLevel());
    RunSeconds(0.3);
    EXPECT_FALSE(controller->IsSpawningLevel()) << "then the next stage is built";
    EXPECT_NE(group->curStage, nullptr);
}

// Stage 0 is used only at the start, and later levels cycle through the rest. Without the new
// stage, level 6 gives stage 5 and level 7 goes back to stage 1, a cycle of five. With it, level 7
// gives stage 6 and level 8 goes back to 1, a cycle of six.
TEST_F(GameControllerTest, ChoosesTheStageOfEachLevelForBothStageSwitches) {
    // Levels 0 to 13; level 0 is taken as level 1.
    const int withoutNewStage[] = {0, 0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
    const int withNewStage[] = {0, 0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    for (int level = 0; level <= 13; ++level) {
        player->level = level;
        game->isNewStage = false;
        EXPECT_EQ(controller->GetCurrentStage(), withoutNewStage[level]) << "level " << level;
        game->isNewStage = true;
        EXPECT_EQ(controller->GetCurrentStage(), withNewStage[level]) << "new, level " << level;
    }
}

// Version 1 goes from two kinds at level 2 to four at level 3 and all six at level 4. Version 2
// adds one kind a level, so level 5 gives five. The level 1 switch brings the tanker forward to
// level 2 in both. Version 3 unlocks nothing at level 6 without the switch, and four kinds at
// level 3 with it.
TEST_F(GameControllerTest, UnlocksKindsAfterAWinByTheRulesOfTheUnlockVersion) {
    using Kinds = std::set<UnitType>;
    const Kinds two{UnitType::Infantry, UnitType::Archer};
    const Kinds three{UnitType::Infantry, UnitType::Archer, UnitType::Tanker};
    const Kinds four{UnitType::Infantry, UnitType::Archer, UnitType::Tanker, UnitType::Sniper};
    const Kinds five{UnitType::Infantry, UnitType::Archer, UnitType::Tanker, UnitType::Sniper,
                     UnitType::Cannon};
    const Kinds all{UnitType::Infantry, UnitType::Archer, UnitType::Tanker,
                    UnitType::Sniper,   UnitType::Cannon, UnitType::Hammer};
    struct Case {
        int version;
        bool isUnlockNewUnitLv1;
        int level;  // the level just reached
        Kinds unlocked;
    };
    const Case cases[] = {
        {1, false, 2, two},   {1, false, 3, four},    {1, false, 4, all},  {1, false, 6, all},
        {1, true, 2, three},  {1, true, 3, four},     {1, true, 4, all},   {2, false, 2, two},
        {2, false, 3, three}, {2, false, 4, four},    {2, false, 5, five}, {2, false, 6, all},
        {2, true, 2, three},  {3, false, 6, Kinds{}}, {3, true, 3, four},
    };
    // Unlocks add up in the save record, so each case starts from a fresh one; otherwise the kinds
    // of an earlier row would show up in a later one.
    for (const Case& c : cases) {
        *player = Varnel::PlayerSecret{};
        game->unlockUnitVersion = c.version;
        game->isUnlockNewUnitLv1 = c.isUnlockNewUnitLv1;
        player->level = c.level;
        controller->UnlockUnit();
        Kinds unlocked;
        for (UnitType type : Varnel::kAllUnitTypes) {
            if (player->IsUnitUnlocked(type)) unlocked.insert(type);
        }
        EXPECT_EQ(unlocked, c.unlocked)
            << "version " << c.version << ", lv1 " << c.isUnlockNewUnitLv1 << ", level " << c.level;
    }
}

// -3 acts as index 0, the infantry, and 40 as the last index, the hammer.
TEST_F(GameControllerTest, UnlockIndexIsClampedIntoTheList) {
    controller->UnlockUnit(-3);
    EXPECT_TRUE(player->IsUnitUnlocked(UnitType::Infantry));
    EXPECT_FALSE(player->IsUnitUnlocked(UnitType::Archer));
    controller->UnlockUnit(40);
    EXPECT_TRUE(player->IsUnitUnlocked(UnitType::Hammer));
}

// A level counts when only zeros follow its first digit: 9, 10, 30 and 300 are reported, 31 and
// 310 are not.
TEST_F(GameControllerTest, ReportsPlayLevelOnlyForLeadingDigitLevels) {
    Varnel::ServicesController& services = Services();
    const std::pair<int, int> cases[] = {{9, 1}, {10, 1}, {30, 1}, {31, 0}, {300, 1}, {310, 0}};
    for (auto [level, want] : cases) {
        player->levelTracking = level;
        controller->PushPlayLevelEvent();
        // The event only waits in the outbox until this update, so the count read below would
        // still be 0 without it.
        services.BehaviourUpdate(0.0f);  // relays the outbox
        EXPECT_EQ(services.GetEventCount("play_level_" + std::to_string(level)), want) << level;
    }
}

// levelFirstTime keeps the level last reported as new. The second call finds 4 there and adds only
// the plain event, which makes two of one and one of the other.
TEST_F(GameControllerTest, FirstStartOfALevelIsReportedOnce) {
    player->levelTracking = 4;
    controller->PushPlayLevelEvent();
    controller->PushPlayLevelEvent();
    EXPECT_EQ(Outboxed("play_level"), 2);
    EXPECT_EQ(Outboxed("play_level_first_time"), 1);
    EXPECT_EQ(player->levelFirstTime, 4);
}

TEST_F(GameControllerTest, ANewStageGetsRecordsMilestoneByMilestoneThenPlayBegins) {
    // Infantry at level 5 is the base for the structure levels: milestones 0, 1, 1, 2 and 3 give
    // levels 5, 6, 6, 7 and 8.
    player->SetLevelUnit(UnitType::Infantry, true, 5);
    canvasGroup->alpha = 0.0f;
    canvasGroup->blocksRaycasts = false;
    StartScene();
    RunFrames(1, kFrame);
    EXPECT_EQ(game->gameState, GameState::Init) << "the sequence yields between its steps";
    StartAndPlay();

    ASSERT_EQ(player->listEnemyBuilding.size(), static_cast<size_t>(kStructures));
    const int milestones[] = {0, 1, 1, 2, 3};
    const int lanes[] = {1, 1, 2, 1, 0};
    for (int i = 0; i < kStructures; ++i) {
        const Varnel::EnemyBuildingData& record = player->listEnemyBuilding[i];
        const int level = 5 + record.milestone;  // offsets 0, 1, 2, 3 of the short list
        EXPECT_EQ(record.milestone, milestones[i]) << i;
        EXPECT_EQ(record.lane, lanes[i]) << i;
        EXPECT_EQ(record.level, level) << i;
        // The tower's hit points are expected of every structure here, the gate and the castle
        // included, so only the level makes a difference.
        EXPECT_EQ(record.curHP, group->GetEnemyBuildingHP(Varnel::EnemyBuildingType::Tower, level))
            << i;
        EXPECT_EQ(Structure(i).hitPoint, record.curHP) << i;
    }
    EXPECT_EQ(player->oldStage, player->currentStage);
    EXPECT_EQ(player->totalUnitUnlock, 1);
    EXPECT_TRUE(touch->isEnable);
    EXPECT_EQ(canvasGroup->alpha, 1.0f) << "without intro the interface shows at once";
    EXPECT_TRUE(canvasGroup->blocksRaycasts);
    EXPECT_EQ(group->curMileStone(1), 0);
    // Lane 2 holds a single structure, the third, and its milestone is 1.
    EXPECT_EQ(group->curMileStone(2), 1) << "a lane with nothing at milestone 0 starts at 1";
    EXPECT_EQ(Outboxed("play_level"), 1);
    EXPECT_TRUE(controller->m_IsCheckWelcomeBack);
}

TEST_F(GameControllerTest, ARestartLoadsTheSavedStageAndHealsStructuresNotYetInPlay) {
    StartAndPlay();
    // This is a copy, taken before the damage below, so it keeps the full hit points that the
    // healed gate is compared with.
    const std::vector<Varnel::EnemyBuildingData> saved = player->listEnemyBuilding;
    player->listEnemyBuilding[0].curHP = 10;  // in play: keeps its damage
    player->listEnemyBuilding[3].curHP = 10;  // the gate, not yet in play
    Varnel::EventController::RaiseEvent(Events::NEW_GAME);
    StartAndPlay();

    // Structure 0 stands at milestone 0, where lane 1 begins, so it is in play and its 10 hit
    // points survive the restart. The gate at milestone 2 is not reached yet and gets its full
    // value back, in the record as well as on the object.
    EXPECT_EQ(player->listEnemyBuilding[0].curHP, 10);
    EXPECT_EQ(Structure(0).hitPoint, 10);
    EXPECT_EQ(player->listEnemyBuilding[3].curHP, saved[3].curHP) << "healed and saved";
    EXPECT_EQ(Structure(3).hitPoint, saved[3].curHP);
    EXPECT_EQ(player->listEnemyBuilding[2].level, saved[2].level) << "the stage is not new";
}

TEST_F(GameControllerTest, ASecondNewGameDuringTheStartSequenceRestartsIt) {
    StartScene();
    Varnel::EventController::RaiseEvent(Events::NEW_GAME);  // a restart key pressed twice
    RunFrames(1, kFrame);
    // The sequence runs over several frames, so this request arrives while the first one is under
    // way. If both went on, play would be reported twice and the lists would hold the structures
    // of two stages.
    Varnel::EventController::RaiseEvent(Events::NEW_GAME);
    StartAndPlay();
    RunFrames(5, kFrame);

    EXPECT_EQ(Outboxed("play_level"), 1) << "one sequence reached play";
    EXPECT_EQ(group->listEnemyDamageable.size(), static_cast<size_t>(kStructures));
    EXPECT_EQ(group->listBaseControl.size(), static_cast<size_t>(kStructures));
    // Each object hangs two levels below its stage, so the grandparent tells which stage it
    // belongs to. An entry left over from a dropped stage would point elsewhere.
    for (Varnel::BaseComponent* object : group->listBaseControl) {
        EXPECT_EQ(object->GetGameObject().Parent()->Parent(), &group->curStage->GetGameObject())
            << "only the live stage's objects are listed";
    }
    // Only children that are switched on count, so an old stage that is off but still attached
    // does not matter.
    int liveStages = 0;
    for (Engine::GameObject* child : group->transStage->Children()) {
        if (child->ActiveSelf()) ++liveStages;
    }
    EXPECT_EQ(liveStages, 1);
}

TEST_F(GameControllerTest, TheCastleWinsTheLevelOnceEvenWhenTwoStructuresFallTogether) {
    StartAndPlay();
    // The pause after each fall lets its milestone event, due a tenth of a second later, arrive
    // before the next structure is hit.
    for (int i = 0; i < 3; ++i) {
        Structure(i).TakeDamage(Structure(i).hitPoint);
        RunSeconds(0.2);
    }
    Structure(3).TakeDamage(Structure(3).hitPoint);
    Structure(4).TakeDamage(Structure(4).hitPoint);  // in the gate's frame
    RunSeconds(0.5);

    // Both falls raise LEVEL_WIN, but only the first may count: the level goes from 1 to 2 and
    // each analytics event is queued once.
    EXPECT_EQ(recorder->Count(Events::LEVEL_WIN), 2);
    EXPECT_EQ(player->level, 2) << "one level added";
    EXPECT_EQ(game->gameState, GameState::Win);
    EXPECT_EQ(player->currentStage, 1);
    EXPECT_EQ(Outboxed("game_over"), 1);
    EXPECT_EQ(Outboxed("win_level"), 1);
    EXPECT_EQ(recorder->Count(Events::LEVEL_WIN_UI), 0);
    // The win screen event comes between 0.5 s and 4 s after the last fall, once for the two wins.
    RunSeconds(3.5);
    EXPECT_EQ(recorder->Count(Events::LEVEL_WIN_UI), 1);
}

TEST_F(GameControllerTest, TheLevelEndAdLeadsToTheNextLevelOnANewStage) {
    // Level 2 asks for stage 1, so the list needs a second entry; the same template serves for
    // both.
    templates.listStages.push_back(templates.listStages.front());
    StartAndPlay();
    for (int i = 0; i < kStructures; ++i) {
        Structure(i).TakeDamage(Structure(i).hitPoint);
        RunSeconds(0.2);
    }
    ASSERT_EQ(game->gameState, GameState::Win);
    Varnel::EventController::RaiseEvent(Events::END_LEVEL_ADS);
    StartAndPlay();
    EXPECT_EQ(player->oldStage, 1);
    EXPECT_EQ(player->levelTracking, 2);
    // The stage index has changed, so the records are made anew. Records carried over from the won
    // level would still be marked as destroyed.
    EXPECT_TRUE(std::ranges::none_of(player->listEnemyBuilding,
                                     [](const auto& record) { return record.isDestroyed; }));
}

TEST_F(GameControllerTest, ALevelAlreadyCompleteWhenPlayBeginsIsWon) {
    StartAndPlay();
    // Every structure is recorded as fallen while the level is still 1. No further fall can raise
    // the win, so the start of play has to find the level complete by itself.
    for (Varnel::EnemyBuildingData& record : player->listEnemyBuilding) {
        record.curHP = 0;
        record.isDestroyed = true;
    }
    Varnel::EventController::RaiseEvent(Events::NEW_GAME);  // the castle's event was lost at a quit
    RunSeconds(0.2);
    EXPECT_EQ(player->level, 2);
    EXPECT_EQ(game->gameState, GameState::Win);
}

TEST_F(GameControllerTest, AGatePaysFourPointOneSecondsAfterItFallsAndTheCastleNever) {
    game->isHaveEnemyCoinDrop = true;
    player->goldIdleOnline = 60;
    StartAndPlay();
    for (int i = 0; i < 3; ++i) {
        Structure(i).TakeDamage(Structure(i).hitPoint);
        RunSeconds(0.2);
    }
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty()) << "towers have no drop in this table";
    Structure(3).TakeDamage(Structure(3).hitPoint);
    // 4.05 s is just before the gate's payout and 4.15 s just after it. The towers fell 0.2 to 0.6
    // s before the gate, so a drop of theirs with the same delay would also show up in this check.
    RunSeconds(4.05);
    EXPECT_TRUE(sprite->listActiveCoinDrop.empty());
    RunSeconds(0.1);
    EXPECT_EQ(sprite->listActiveCoinDrop.size(), 2u);
    EXPECT_EQ(sprite->listActiveCoinDrop.front()->coinValue, idle->goldPerMin);

    Structure(4).TakeDamage(Structure(4).hitPoint);
    // Five seconds are well past the 4.1 s delay, so a drop from the castle would have been added
    // to the gate's two coins by now.
    RunSeconds(5.0);
    EXPECT_EQ(sprite->listActiveCoinDrop.size(), 2u) << "the castle drops nothing";
}

TEST_F(GameControllerTest, AFallenGateReachesTheAllyControllerATenthOfASecondLater) {
    game->isHaveGoldMine = false;
    Varnel::Pool::Get<Varnel::GameConfig>()->goldOnlineConfig.goldDestroyEnemyGate = 30;
    StartAndPlay();
    for (int i = 0; i < 3; ++i) {
        Structure(i).TakeDamage(Structure(i).hitPoint);
        RunSeconds(0.2);
    }
    // Read after the towers have fallen and just before the gate does, so the 30 checked below
    // comes from the gate alone.
    const int rate = player->goldIdleOnline;
    Structure(3).TakeDamage(Structure(3).hitPoint);
    RunSeconds(0.05);
    EXPECT_EQ(player->currentGate, 0);
    // The two towers of lane 1 stood at milestones 0 and 1, so the lane now waits at the gate's
    // milestone 2. At 0.05 s the fall has not moved it on yet.
    EXPECT_EQ(group->curMileStone(1), 2);
    RunSeconds(0.1);
    EXPECT_EQ(player->currentGate, Structure(3).gateIndex);
    EXPECT_GT(group->curMileStone(1), 2) << "past the gate";
    EXPECT_EQ(player->goldIdleOnline, rate + 30) << "the gate's idle reward, with no gold mine";
}

TEST_F(GameControllerTest, ARestartRightAfterAFallDropsTheFallsMilestoneEvent) {
    StartAndPlay();
    Structure(0).TakeDamage(Structure(0).hitPoint);
    // The fall is written to the save at once, but its DESTROY_STRUCTURE event is still waiting
    // and goes with the old stage. The 0.3 s run below is longer than that wait, so a late event
    // would be counted.
    Varnel::EventController::RaiseEvent(Events::NEW_GAME);  // the old stage goes at once
    StartAndPlay();
    RunSeconds(0.3);
    EXPECT_EQ(recorder->Count(Events::DESTROY_STRUCTURE), 0);
    EXPECT_TRUE(player->listEnemyBuilding[0].isDestroyed) << "the fall itself was saved";
    EXPECT_TRUE(Structure(0).isDestroyed) << "and loads with the new stage";
}

TEST_F(GameControllerTest, TappingACoinCollectsItsGroupWithEveryCoinPaid) {
    StartAndPlay();
    sprite->StartCoinSplash(6, 7, {0.0f, 1.0f, 0.0f});
    sprite->StartCoinSplash(1, 7, {40.0f, 1.0f, 0.0f});  // far off
    RunSeconds(0.6);
    const int before = player->gold;
    Varnel::CoinDrop* tapped = sprite->listActiveCoinDrop.front();
    // The number is taken before the event, because collected coins leave the list. It depends on
    // how the splash scatters, so the test asks for at least two instead of a fixed count.
    const size_t close = sprite->GetAllCloseCoin(*tapped).size();
    ASSERT_GE(close, 2u);
    Varnel::EventController::RaiseEvent(Events::COLLECT_COIN, Varnel::EventParam(tapped));
    // The 7 here is the worth of a coin, while the 7u below is the number thrown, six and one.
    // Four close coins would pay 28 gold and leave three on the field.
    EXPECT_EQ(player->gold, before + 7 * static_cast<int>(close));
    EXPECT_EQ(sprite->listActiveCoinDrop.size(), 7u - close);
}

TEST_F(GameControllerTest, RewardGoldAndRatingRequestsReachTheSaveRecord) {
    StartAndPlay();
    player->gold = 0;
    // Gold is added with or without a named source: 40 and 2 make 42.
    Varnel::EventController::RaiseEvent(Events::ADD_GOLD, Varnel::EventParam(nullptr, 40));
    Varnel::EventController::RaiseEvent(Events::ADD_GOLD,
                                        Varnel::EventParam(nullptr, 2, std::string("FREE_GOLD")));
    EXPECT_EQ(player->gold, 42);

    // Level 3 asks for a rating and is recorded, level 4 does not ask, and level 3 coming again is
    // already in levelShowRate. The request flag is down after each of them.
    const std::pair<int, bool> cases[] = {{3, true}, {4, false}, {3, false}};  // once per level
    for (auto [level, recorded] : cases) {
        player->level = level;
        const size_t before = player->levelShowRate.size();
        Varnel::EventController::RaiseEvent(Events::CHECK_RATING);
        EXPECT_EQ(player->levelShowRate.size(), before + (recorded ? 1 : 0)) << level;
        EXPECT_FALSE(game->isCheckRating);
    }
}

TEST_F(GameControllerTest, AClaimedProgressRewardIsBookedAsOneWithOrWithoutItsAd) {
    StartAndPlay();
    Varnel::PlayLedger& ledger = *Varnel::Pool::Get<Varnel::PlayLedger>();
    // Starts the ledger from nothing, so gold booked earlier cannot enter the sums.
    ledger = {};
    using Popup = Varnel::PopupProgressReward;
    const std::string source(Popup::GOLD_SOURCE);
    for (const std::string& claimed : {source, source + std::string(Popup::ADS_SUFFIX)}) {
        Varnel::EventController::RaiseEvent(Events::ADD_GOLD,
                                            Varnel::EventParam(nullptr, 500, claimed));
    }
    // Two claims of 500 land under the same source. If the name with the ad suffix were not
    // recognised, its 500 would be missing here.
    EXPECT_EQ(ledger.Gold(Varnel::GoldSource::ProgressReward), 1000);
    EXPECT_EQ(ledger.Gold(Varnel::GoldSource::Other), 0);
}

// Exactly enough gold is enough: 100 pays a price of 100 and leaves 0, while 99 changes nothing.
// The event carries the price first and the rise of the idle rate second.
TEST_F(GameControllerTest, UpgradingIdleGoldNeedsTheGold) {
    StartAndPlay();
    const struct {
        int gold;
        int required;
        bool upgraded;
    } cases[] = {{100, 100, true}, {99, 100, false}};
    for (const auto& c : cases) {
        player->gold = c.gold;
        const int idleLevel = player->levelIdleGold;
        const int rate = player->goldIdleOnline;
        Varnel::EventController::RaiseEvent(Events::UPGRADE_IDLE_GOLD,
                                            Varnel::EventParam(nullptr, c.required, 30));
        EXPECT_EQ(player->levelIdleGold, idleLevel + (c.upgraded ? 1 : 0)) << c.gold;
        EXPECT_EQ(player->goldIdleOnline, rate + (c.upgraded ? 30 : 0)) << c.gold;
        EXPECT_EQ(player->gold, c.upgraded ? 0 : c.gold) << c.gold;
    }
}

TEST_F(GameControllerTest, AnUnlockEventUnlocksUpToItsIndexAndShowsThePopup) {
    StartAndPlay();
    // Index 1 is the archer, and the infantry at index 0 comes before it; the tanker at index 2
    // must stay locked.
    Varnel::EventController::RaiseEvent(Events::UNIT_UNLOCK, Varnel::EventParam(group, 1));
    EXPECT_TRUE(player->IsUnitUnlocked(UnitType::Archer));
    EXPECT_FALSE(player->IsUnitUnlocked(UnitType::Tanker));
    EXPECT_TRUE(ui->popupUnlockUnit->IsActive());
    EXPECT_EQ(ui->popupUnlockUnit->m_TotalUnitUnlock, 3) << "it shows up to the archer";
}

TEST_F(GameControllerTest, ResetConfigRebuildsTheStageOnlyOffBalanceVersionOne) {
    StartAndPlay();
    for (int balanceVersion : {1, 2}) {
        game->balanceVersion = balanceVersion;
        // 10 serves as a mark. A restart on the same stage keeps the damage of this first
        // structure, so any other value afterwards means that its record was made again.
        player->listEnemyBuilding[0].curHP = 10;
        Varnel::EventController::RaiseEvent(Events::RESET_CONFIG);
        StartAndPlay();
        const bool rebuilt = player->listEnemyBuilding[0].curHP != 10;
        EXPECT_EQ(rebuilt, balanceVersion != 1) << balanceVersion;
    }
}

TEST_F(GameControllerTest, BattlefieldObjectsAreUpdatedOnlyWhilePlaying) {
    game->isHaveNightTheme = true;
    StartAndPlay();
    const double themeSeconds = decorate->m_TimeCouter;
    // The state is set by hand, so play stops without a fallen structure or a win sequence.
    game->SetGameState(GameState::Win);
    const int gold = player->gold;
    // The high rate makes two seconds of play enough to pay some gold, so an unchanged sum means
    // that the idle group was not updated.
    player->goldIdleOnline = 600;
    idle->UpdateGoldIdel();
    RunSeconds(2.0);
    EXPECT_EQ(player->gold, gold) << "no idle gold outside play";
    EXPECT_NEAR(decorate->m_TimeCouter - themeSeconds, 2.0, 0.05)
        << "day and night run in every state";
    // The same rate and the same two seconds now do pay, which shows that the state alone held the
    // gold back.
    game->SetGameState(GameState::Playing);
    RunSeconds(2.0);
    EXPECT_GT(player->gold, gold);
}

// A fallen soldier of either side, standing in for a soldier on the field.
class Fallen : public Testing::BattleTest {
protected:
    // The base class has already switched the scene on when the controller is added here. The only
    // drop row is for allies; with goldPerMin at 30, its 2 makes the 60 gold expected for a paid
    // death. The reward goal of 100 allies makes one death a hundredth of the gauge.
    Fallen() {
        controller = &Make("Game", &ui->GetGameObject()).AddComponent<Varnel::GameController>();
        game = Varnel::Pool::Get<Varnel::Game>();
        player = Varnel::Pool::Get<Varnel::PlayerSecret>();
        Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
        Varnel::UnitCoinDropConfig drops;
        drops.listData.push_back(
            {Varnel::UnitTeam::Ally, Varnel::EnemyBuildingType::None, 1.0f, 2, 1.0f});
        config->listAllyDropCoinConfig.push_back(drops);
        config->listEnemyDropCoinConfig.push_back({});
        config->SetDropCoinConfig(1, 1);
        config->progressRewardConfigV1.AlliesKilled = {100};
        screen = &Testing::MakeHud(scene, ui->GetGameObject());
        ui->screenInGame = screen;
        game->isHaveAllyCoinDrop = true;
        game->isHaveProgressReward = true;
        idle->goldPerMin = 30;
    }
    // The ally has no hit points left but is still listed in the group.
    Varnel::BaseDamageable& Ally() {
        return Enlist({.team = Varnel::UnitTeam::Ally, .hitPoint = 0});
    }
    // As the bus hands it over: the controller joined the scene after its tables were built.
    void Die(Varnel::BaseDamageable& dead, bool isLoadData) {
        controller->OnEventRaise(Events::UNIT_DEAD, Varnel::EventParam(&dead, isLoadData));
    }

    Varnel::GameController* controller = nullptr;
    Varnel::Game* game = nullptr;
    Varnel::PlayerSecret* player = nullptr;
    Varnel::ScreenInGame* screen = nullptr;
};

TEST_F(Fallen, AnAllyLostWhileLoadingCountsForTheProgressRewardButPaysNothing) {
    const struct {
        bool isLoadData;
        int gold;
    } cases[] = {{true, 0}, {false, 60}};
    for (const auto& c : cases) {
        player->gold = 0;
        player->progressRewardValue = 0;
        screen->m_imgPR->fillAmount = 0.0f;
        Die(Ally(), c.isLoadData);
        EXPECT_EQ(player->progressRewardValue, 1) << c.isLoadData;
        EXPECT_FLOAT_EQ(screen->m_imgPR->fillAmount, 0.01f) << "the gauge follows each count";
        // 15 frames are 0.25 s, before the payment is due at 0.3 s; with 10 more it is about 0.42
        // s. A death from loaded data still pays nothing then.
        RunFrames(15);
        EXPECT_EQ(player->gold, 0) << "not before 0.3 s";
        RunFrames(10);
        EXPECT_EQ(player->gold, c.gold) << c.isLoadData;
    }
}

TEST_F(Fallen, ADelayedDropOfAnObjectGoneMeanwhilePaysNothing) {
    Varnel::BaseDamageable& dead = Ally();
    Die(dead, false);
    // The object goes while its payment is still waiting, so the delayed step must notice that it
    // is gone instead of reading it. 30 frames take the test past the 0.3 s.
    scene.Destroy(dead.GetGameObject());
    RunFrames(30);
    EXPECT_EQ(player->gold, 0);
}

TEST_F(Fallen, TheProgressEffectFliesOnEveryNinthCountedDeath) {
    player->progressRewardLevel = 0;
    // The load flag keeps gold out of this test while every death still counts. Nine are far below
    // the goal of 100, so the effect comes from its own counter, which is back at 0 after the
    // ninth.
    for (int i = 0; i < 9; ++i) Die(Ally(), true);
    EXPECT_TRUE(screen->m_isShowingEffect);
    EXPECT_TRUE(screen->m_EffectPR->GetGameObject().ActiveSelf());
    EXPECT_EQ(player->progressRewardValueShowEFfect, 0);
}

}  // namespace
