#pragma once
// Turns the player's gold into barracks and unit levels. It answers the requests of the barrack
// and unit popups (build, upgrade, upgrade a kind, choose a barrack's kind), takes the gold,
// applies the change and reports it; and it forwards the player side's battle events: whether
// squads may march, and an enemy structure's fall.
//
// The purchase lock is isUpgrading of the battlefield group, and this controller alone changes
// it: every purchase sets it and the next "GamePlay.UPDATE_GOLD" frees it, so a unit upgrade,
// which pays after setting it, frees it at once, while a build or a paid barrack upgrade, which
// pay first, leave it set. A build ignores it; a paid barrack upgrade and a unit upgrade are
// refused while it is set. Refused requests move no gold, save
// nothing and raise nothing. Builds and upgrades of a barrack at its highest level, or with no
// barrack selected, are refused the same way.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"

namespace Varnel {

class AllyBarrack;
class BaseEnemyBuildding;

class AllyController : public GameBehaviour, public IController, public IEventListener {
public:
    void LocateController() override;  // registers it in Controllers
    bool IsActive() override;          // its own object is switched on
    // A missing or wrongly typed slot of a handled event stops the game: the sender's mistake.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    // The barrack's upgradeCost in gold, whatever the lock; refused without the gold.
    void BuildAllyBarrack(AllyBarrack* barrack);
    // By gold: refused without the gold or while locked. Otherwise paid by an ad: no test.
    void UpgradeAllyBarrack(AllyBarrack* barrack, bool isByGold);
    // Adds levelAdd levels to the kind and lifts its soldiers on the field; refused without the
    // gold or while locked.
    void OnUpgradeUnit(UnitType type, int cost, int levelAdd);

private:
    // Refuses (with a warning) a barrack request that could only take gold for nothing.
    static bool CanStartUpgrade(const AllyBarrack* barrack, std::string_view request);
    void LockPurchases();  // until the next gold change
    void FreePurchases();
    void ChooseSpawnUnit(UnitType type);
    void OnDestroyMilestone(const BaseEnemyBuildding& structure, int goldReward);
    void PushBarrackEvent(bool isBuild, const AllyBarrack& barrack) const;
    static void RaiseUpdateAndSave();
};

}  // namespace Varnel
