/*
 * Writes the game record's switches in layers, so that for a field written more than once the last
 * write wins. BehaviourAwake matches the configured tests by index to a table of member functions,
 * runs the Result functions, then at most one older test's Update function, then the current one,
 * and hands the record to the game controller through SetABConfig. ChooseGroup later reuses the
 * test and action that start-up kept. Game() and PlayerData() are dereferenced unchecked, so both
 * records must exist before BehaviourAwake runs.
 */
#include "services/abtest/ab_test_controller.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/ab_config_target.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "data/data_service.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/controller/services_controller.h"

namespace Varnel {

namespace {

// Upper limit for the loop in BehaviourAwake, which indexes kResultActions without a check of its
// own, so it must not exceed that array's size.
constexpr size_t kResultsBeforeAll = 5;

// Runs front to back, and BehaviourAwake may stop early, so the order decides which results a
// start applies.
constexpr std::array<ABTestController::ResultAction, 5> kResultActions{
    &ABTestController::ResultAb20210822, &ABTestController::ResultAb20210828,
    &ABTestController::ResultAb20210905, &ABTestController::ResultAb20210912,
    &ABTestController::ResultAb20210919};

// The index is the link to the configuration: entry i handles test i of abTestConfigs. A new test
// needs an entry at the same position and a larger array size, and when it goes last, the places
// that name UpdateAb20230410 directly (BehaviourAwake and the default of currentAction_) must
// follow.
constexpr std::array<ABTestController::UpdateAction, 27> kUpdateActions{
    &ABTestController::UpdateAb20210518, &ABTestController::UpdateAb20210521,
    &ABTestController::UpdateAb20210525, &ABTestController::UpdateAb20210528,
    &ABTestController::UpdateAb20210601, &ABTestController::UpdateAb20210603,
    &ABTestController::UpdateAb20210615, &ABTestController::UpdateAb20210622,
    &ABTestController::UpdateAb20210623, &ABTestController::UpdateAb20210629,
    &ABTestController::UpdateAb20210705, &ABTestController::UpdateAb20210709,
    &ABTestController::UpdateAb20210716, &ABTestController::UpdateAb20210727,
    &ABTestController::UpdateAb20210809, &ABTestController::UpdateAb20210815,
    &ABTestController::UpdateAb20210822, &ABTestController::UpdateAb20210826,
    &ABTestController::UpdateAb20210828, &ABTestController::UpdateAb20210905,
    &ABTestController::UpdateAb20210912, &ABTestController::UpdateAb20210919,
    &ABTestController::UpdateAb20210926, &ABTestController::UpdateAb20230113,
    &ABTestController::UpdateAb20230301, &ABTestController::UpdateAb20230403,
    &ABTestController::UpdateAb20230410};

}  // namespace

void ABTestController::LocateController() {
    Controllers::Add(this);
}

bool ABTestController::IsActive() {
    return GetGameObject().ActiveSelf();
}

// Reacts to nothing, including the RESET_CONFIG that ChooseGroup raises itself; the record is
// written only at start-up and in ChooseGroup.
void ABTestController::OnEventRaise(std::string_view, const EventParam&) {}

std::span<const ABTestController::ResultAction> ABTestController::GetListResultAction() {
    return kResultActions;
}

std::span<const ABTestController::UpdateAction> ABTestController::GetListUpdateAbAction() {
    return kUpdateActions;
}

// Null without a services controller, so callers test the result before they ask for a group.
IAnalyticABTestService* ABTestController::AbService() const {
    ServicesController* services = Services();
    return services ? services->ABTest() : nullptr;
}

// To be called after a batch of record writes, since the target works from the record. Without a
// target the written switches stay in place and only the error is logged.
void ABTestController::SetABConfig() {
    IABConfigTarget* game = Controllers::Get<IABConfigTarget>();
    if (!game) {
        Engine::Debug::LogError("ABTestController: no GameController to apply the versions");
        return;
    }
    game->SetABConfig();
}

// Finds two tests that may differ: the newest one the player holds a value for, and the last one
// marked active. The first decides how many results run and which older variant applies; the
// second is what the developer panel gets.
void ABTestController::BehaviourAwake() {
    currentTest_ = nullptr;
    currentGroup_ = -1;
    // Set back to the last test's action on every run; only the branch for an older current test
    // below replaces it.
    currentAction_ = &ABTestController::UpdateAb20230410;
    ServicesController* services = Services();
    IAnalyticABTestService* ab = AbService();
    static const std::vector<ABTestConfig> kNoTests;
    // Bound by reference, not copied, because currentTest_ keeps a pointer into this vector after
    // the method returns. The services configuration must therefore not resize or replace the list
    // while this controller is in use.
    const std::vector<ABTestConfig>& tests = services ? services->config.abTestConfigs : kNoTests;
    if (tests.size() != kUpdateActions.size()) {
        Engine::Debug::Log("List Update AB Action Not Equal List AB Test");
        // The record keeps its defaults; their configuration variants still have to be chosen.
        SetABConfig();
        return;
    }
    int newest = -1;
    const ABTestConfig* current = nullptr;
    for (size_t i = 0; i < tests.size(); ++i) {
        // Higher indexes overwrite lower ones, so newest ends at the last test with a value, or
        // stays -1 when there is none or no service.
        if (ab && ab->HasValue(tests[i].KeyName)) newest = static_cast<int>(i);
        if (tests[i].IsActive) current = &tests[i];
    }
    // With newest at 3 the first three results run, with 26 all five, and with 0 or -1 none.
    const size_t results = newest <= 0 ? 0 : std::min(kResultsBeforeAll, size_t(newest));
    for (size_t i = 0; i < results; ++i) (this->*kResultActions[i])();
    ResultAllAbTest();
    const size_t last = tests.size() - 1;
    // The last test is left out because its variant is applied further down, and an override test
    // gets no variant here. ab cannot be null, since newest leaves -1 only through it.
    if (newest >= 0 && size_t(newest) != last && !tests[size_t(newest)].IsOverride) {
        (this->*kUpdateActions[size_t(newest)])(ab->GetValue(tests[size_t(newest)].KeyName, 0));
    }
    SetABConfig();
    if (!ab || !ab->HasValue(tests[last].KeyName) || !current) {
        Engine::Debug::Log("No AB Test");
        // The current test counts only if its variant was the one applied above, hence the same
        // conditions again. The comparison is by address, which works because both point into the
        // same list.
        const bool isCurrentApplied = newest >= 0 && current == &tests[size_t(newest)] &&
                                      size_t(newest) != last && !current->IsOverride;
        if (isCurrentApplied) {
            currentTest_ = current;
            currentGroup_ = ab->GetValue(current->KeyName, 0);
            currentAction_ = kUpdateActions[size_t(newest)];
        }
        return;
    }
    // Reached only when the player has a value for the last test and some test is active.
    currentTest_ = current;
    currentGroup_ = ab->GetValue(current->KeyName, 0);
    UpdateAb20230410(currentGroup_);
    // The variant has changed the record since the previous call, so the target has to choose
    // again.
    SetABConfig();
}

// Runs the chosen variant over the record as it stands, without repeating the results, so fields
// that the variant does not write keep their present values.
void ABTestController::ChooseGroup(int abValue) {
    if (!currentTest_) {
        Engine::Debug::LogWarning("ABTestController: no current A/B test to choose a group of");
        return;
    }
    // Stored under the test's own key, so that the next start reads the same group. Services()
    // needs no check: currentTest_ is set only from its configuration.
    Services()->DataNormal().SetInt(currentTest_->KeyName, abValue);
    currentGroup_ = abValue;
    (this->*currentAction_)(abValue);
    // Comes before the event so that listeners find the new configuration already chosen.
    SetABConfig();
    EventController::RaiseEvent(EventList::GamePlay::RESET_CONFIG);
}

// [SECTION] Results of concluded tests

void ABTestController::ResultAllAbTest() {
    Varnel::Game* game = Game();
    // Starting values that the calls below partly replace: the delay goes from 60 to 45 in
    // ResultAb20210629 and balanceVersion from 3 to 6 in ResultAb20210727, while goldOnlineVersion
    // stays 2.
    game->timeDelayFullAds = 60.0f;
    game->balanceVersion = 3;
    game->goldOnlineVersion = 2;
    ResultAb20210629();
    ResultAb20210709();
    ResultAb20210716();
    ResultAb20210727();
    ResultAb20210809();
    SetABConfig();
    // Has to follow ResultAb20210809, which turns it on. BehaviourAwake calls SetABConfig again
    // afterwards, with this value in the record.
    game->isIdleDanceAnim = false;
}

void ABTestController::ResultAb20210629() {
    Varnel::Game* game = Game();
    game->isDisplayHP = false;
    game->isUpgradeBarrackByAds = false;
    game->timeDelayFullAds = 45.0f;
}

void ABTestController::ResultAb20210709() {
    Varnel::Game* game = Game();
    game->isButtonUpgradeUnitInBarrack = true;
    // Reverses the false that ResultAb20210629 has just written, so the two calls cannot be
    // swapped.
    game->isDisplayHP = true;
    game->isDisplayHPPercent = true;
    game->enemyVariedDamageVersion = 1;
}

void ABTestController::ResultAb20210716() {
    Varnel::Game* game = Game();
    game->isBoosterIdleGold = false;
    game->isBoosterUnitLevel = false;
}

void ABTestController::ResultAb20210727() {
    Varnel::Game* game = Game();
    game->balanceVersion = 6;
    game->isHaveEnemyCoinDrop = true;
    game->enemyCoinDropVersion = 1;
    game->isHaveAllyCoinDrop = false;
    game->allyCoinDropVersion = 1;
    game->enemyVariedDamageVersion = 1;
}

void ABTestController::ResultAb20210809() {
    Varnel::Game* game = Game();
    game->isHaveButtonX10 = false;
    PlayerData()->isUpgradeX10On = false;
    game->enemyCoinDropVersion = 1;
    // Replaces the false and the version 1 from ResultAb20210727, which must run earlier.
    game->isHaveAllyCoinDrop = true;
    game->allyCoinDropVersion = 2;
    game->isIdleDanceAnim = true;
    game->isNewBodyStages = true;
}

void ABTestController::ResultAb20210822() {
    Varnel::Game* game = Game();
    game->goldOnlineVersion = 2;
    game->isBoosterIdleGold = false;
    game->isEffectUnlockNewUnit = true;
}

void ABTestController::ResultAb20210828() {
    Varnel::Game* game = Game();
    game->isHaveIntroOutTro = true;
    game->isHaveGoldRewardEffect = false;
    game->isFakeUnitCard = true;
    game->isHaveSetting = false;
    PlayerData()->isVibrateOn = false;
}

void ABTestController::ResultAb20210905() {
    Varnel::Game* game = Game();
    game->balanceVersion = 6;
    game->enemyBuildingLvOffsetVersion = 1;
    game->isHaveNightTheme = false;
    game->isHideAllUnavailableUnitCard = false;
    game->isHaveArmyDecorate = true;
}

void ABTestController::ResultAb20210912() {
    Varnel::Game* game = Game();
    game->isResetAllNextLevel = true;
    game->isHaveGoldMine = true;
    game->isAllyCoinVaro = false;
    game->unlockUnitVersion = 1;
}

void ABTestController::ResultAb20210919() {
    Varnel::Game* game = Game();
    game->goldMineVersion = 1;
    game->isNewStage = false;
    game->isAddMoreEnemyBarrackType = false;
}

// [SECTION] Variants of each test's groups

void ABTestController::UpdateAb20210518(int v) {
    // Any nonzero group gets version 2, negative ones included.
    Game()->balanceVersion = v != 0 ? 2 : 1;
}

void ABTestController::UpdateAb20210521(int v) {
    Game()->isInterClosePopup = v == 1;
}

void ABTestController::UpdateAb20210525(int v) {
    Game()->balanceVersion = v != 0 ? 3 : 2;
}

void ABTestController::UpdateAb20210528(int v) {
    Game()->balanceVersion = v != 0 ? 3 : 2;
}

// Changes nothing but fills its slot in kUpdateActions, so that later indexes still match the
// tests.
void ABTestController::UpdateAb20210601(int) {}

void ABTestController::UpdateAb20210603(int v) {
    Game()->goldOnlineVersion = v == 1 ? 2 : 1;
}

void ABTestController::UpdateAb20210615(int v) {
    Game()->goldOnlineVersion = v == 1 ? 3 : 2;
}

void ABTestController::UpdateAb20210622(int) {}

void ABTestController::UpdateAb20210623(int v) {
    // Group 1 stays on 3 like group 0; only group 2 gets 4.
    Game()->balanceVersion = v == 2 ? 4 : 3;
}

void ABTestController::UpdateAb20210629(int v) {
    Varnel::Game* game = Game();
    game->isDisplayHP = v == 1;
    game->isUpgradeBarrackByAds = v == 2;
    game->isResetAllNextLevel = v == 3;
    // Groups 4, 5 and 6 differ only in this delay; groups 0 to 3 get 60, so for them it is not a
    // factor.
    game->timeDelayFullAds = v == 4 ? 15.0f : v == 5 ? 30.0f : v == 6 ? 45.0f : 60.0f;
}

void ABTestController::UpdateAb20210705(int) {}

void ABTestController::UpdateAb20210709(int v) {
    Varnel::Game* game = Game();
    game->isButtonUpgradeUnitInBarrack = v == 1;
    game->isInterClosePopup = v == 2 || v == 3;
    // Groups 2 and 3 share the popup switch and differ in the delay. Other groups keep the 45 left
    // by the results.
    if (v == 2) game->timeDelayFullAds = 60.0f;
    if (v == 3) game->timeDelayFullAds = 90.0f;
    game->isDisplayHP = v == 4;
    game->isDisplayHPPercent = v == 4;
    game->enemyVariedDamageVersion = v == 5 ? 1 : 0;
}

void ABTestController::UpdateAb20210716(int v) {
    Varnel::Game* game = Game();
    game->isHaveSetting = v == 1;
    PlayerData()->isVibrateOn = v == 1;
    // Other groups keep the balance version already in the record, which is 6 after
    // ResultAllAbTest.
    if (v == 2) game->balanceVersion = 5;
    game->isBoosterIdleGold = v == 3;
    game->isBoosterUnitLevel = v == 4;
}

void ABTestController::UpdateAb20210727(int v) {
    Varnel::Game* game = Game();
    if (v == 1) game->balanceVersion = 6;
    game->isHaveEnemyCoinDrop = v == 2;
    game->isHaveAllyCoinDrop = v == 3;
    game->allyCoinDropVersion = 1;
    game->enemyCoinDropVersion = 1;
    // Groups 0 to 3 keep the 1 set by the results.
    if (v == 4) game->enemyVariedDamageVersion = 2;
    if (v == 5) game->enemyVariedDamageVersion = 3;
}

void ABTestController::UpdateAb20210809(int v) {
    Varnel::Game* game = Game();
    game->isHaveButtonX10 = v == 1;
    PlayerData()->isUpgradeX10On = v == 1;
    game->enemyCoinDropVersion = v == 2 ? 2 : 1;
    game->isHaveAllyCoinDrop = v == 3;
    game->allyCoinDropVersion = v == 3 ? 2 : 1;
    game->isIdleDanceAnim = v == 4;
    game->isNewBodyStages = v == 5;
}

void ABTestController::UpdateAb20210815(int) {}

void ABTestController::UpdateAb20210822(int v) {
    Varnel::Game* game = Game();
    game->goldOnlineVersion = v == 1 ? 4 : 2;
    game->isBoosterIdleGold = v == 1;
    game->isEffectUnlockNewUnit = v == 3;
}

void ABTestController::UpdateAb20210826(int) {}

void ABTestController::UpdateAb20210828(int v) {
    Varnel::Game* game = Game();
    game->isHaveIntroOutTro = v == 1;
    game->isHaveGoldRewardEffect = v == 2;
    game->isFakeUnitCard = v == 3;
    game->isHaveSetting = v == 4;
    PlayerSecret* player = PlayerData();
    // The player's vibration setting is written only on the first application; later starts leave
    // it as it is, while the switches above are rewritten each time.
    if (player->isFirstSetup) {
        player->isFirstSetup = false;
        player->isVibrateOn = v == 4;
    }
}

void ABTestController::UpdateAb20210905(int v) {
    Varnel::Game* game = Game();
    // Group 1 changes balance and building offset together, to 7 and 3.
    game->balanceVersion = v == 1 ? 7 : 6;
    game->enemyBuildingLvOffsetVersion = v == 1 ? 3 : 1;
    game->isHaveNightTheme = v == 2;
    game->isHideAllUnavailableUnitCard = v == 3;
    game->isHaveArmyDecorate = v == 4;
}

void ABTestController::UpdateAb20210912(int v) {
    Varnel::Game* game = Game();
    // Groups 2 and 3 each add one feature on top of group 1's reset; group 4 goes without it and
    // changes only the unlock version.
    game->isResetAllNextLevel = v >= 1 && v <= 3;
    game->isHaveGoldMine = v == 2;
    game->isAllyCoinVaro = v == 3;
    game->unlockUnitVersion = v == 4 ? 2 : 1;
}

void ABTestController::UpdateAb20210919(int v) {
    Varnel::Game* game = Game();
    game->goldMineVersion = v == 1 ? 2 : 1;
    game->isNewStage = v == 2;
    game->isAddMoreEnemyBarrackType = v == 3;
}

void ABTestController::UpdateAb20210926(int) {}

void ABTestController::UpdateAb20230113(int) {}

void ABTestController::UpdateAb20230301(int v) {
    Game()->isHaveProgressReward = v == 1;
}

void ABTestController::UpdateAb20230403(int v) {
    Varnel::Game* game = Game();
    game->isHaveProgressReward = v != 0;
    // Group 0 also gets 3 here, but with the reward switched off above.
    game->progressRewardVer = v == 1 ? 2 : 3;
}

// Both switches are written for every group, so moving from 1 to 2 in ChooseGroup clears the
// first, and group 0 clears both.
void ABTestController::UpdateAb20230410(int v) {
    Varnel::Game* game = Game();
    game->isDataUpgradeAllyV2 = v == 1;
    game->isUnlockNewUnitLv1 = v == 2;
}

}  // namespace Varnel
