#pragma once
// Idle gold and the two boosters a rewarded ad buys. The saved per-minute rate becomes gold paid
// once a second while a level is played; the gold booster doubles it for 900 s, the unit-level
// booster lifts every player soldier by 30 levels for 300 s. Neither booster is saved: both end
// at every level start. One per scene, in Pool as Idle.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class IdleGroup : public GameBehaviour, public IGroup {
public:
    static constexpr int BOOSTER_GOLD_SECONDS = 900;
    static constexpr int BOOSTER_UNIT_LEVEL_SECONDS = 300;
    static constexpr int BOOSTER_GOLD_FACTOR = 2;
    static constexpr double TICK_SECONDS = 1.0;
    static constexpr float UPDATE_RATE_DELAY = 0.1f;  // seconds before the labels refresh

    int goldPerMin = 0;  // the saved rate, doubled while the gold booster runs
    int goldPerSec = 1;  // whole gold of a tick at the paid rate; at least 1
    // Sixtieths of a gold earned but not yet paid: a tick pays the paid rate / 60 with the
    // fraction carried, so a minute pays exactly the rate shown.
    int m_GoldSixtiethsCarried = 0;
    // Seconds since the last tick. Summed in double: 60 frames of 1/60 s in float stay below one
    // second, and the tick would come every 61st frame.
    double m_IdleTimeCouter = 0.0;
    int m_CooldownBoosterGold = 0;       // seconds left
    int m_CooldownBoosterUnitLevel = 0;  // seconds left
    bool isBoosterGold = false;
    bool isBoosterLevelUnit = false;

    void LocateGroup() override;  // registers the group in Pool

    // Level start: both boosters off (their counters stay as they are), the rates again.
    void OnResetAll();
    // Both rates from the saved one; "GamePlay.UPDATE_GOLD_ONLINE_IDLE" 0.1 s later.
    void UpdateGoldIdel();
    void SetGoldIdleOnline(int addgold);  // the saved rate grows by addgold, then the rates
    // Each frame while Playing: once a full second has gathered, pays a second's gold and counts
    // the boosters down; time beyond that second is dropped.
    void OnUpdate(float deltaTime);
    // Gold a minute of play pays: goldPerMin, but never less than a gold a second.
    int PaidGoldPerMin() const;
    // Starts (at full length, never extended) or ends the gold booster; tells the HUD.
    void SetBoosterGold(bool isBooster);
    // Starts or ends the unit-level booster; soldiers on the field take their new level.
    void SetBoosterUnitLevel(bool isBooster);

    // Gold price of the next headquarters or gold-mine idle upgrade at idle level `level`.
    static int UpgradeCost(int level);
    // Gold per minute that upgrade adds at idle level `level`.
    static int GetIdleGoldValue(int level);
};

}  // namespace Varnel
