#pragma once
// The analytics events whose parameters come from the game and save records: the parameter
// groups Game, Level, LevelResult, Player, Gold, PassGate, PlayerUnit and the gold and wave
// events of the save record, and the paced interstitial's. Groups that read the battlefield or a
// barrack live with those.
// Each reads its records when pushed; an unset record is taken from Pool.

#include <string>

#include "core/analytic_event.h"

namespace Varnel {
class Game;
class PlayerSecret;
}  // namespace Varnel

namespace Varnel::TrackingEvent {

class Game : public AnalyticEvent {
public:
    Varnel::Game* m_DataGame = nullptr;
    PlayerSecret* m_DataPlayer = nullptr;

    std::string Name() const override { return "GAME"; }
    AnalyticParams GetParams() const override;  // "stage"

protected:
    Varnel::Game& DataGame() const;
    PlayerSecret& DataPlayer() const;
};

class Level : public Game {
public:
    std::string Name() const override { return "LEVEL"; }
    AnalyticParams GetParams() const override;  // + "level"
};

class LevelResult : public Level {
public:
    std::string Name() const override { return "RESULT_LEVEL"; }
    AnalyticParams GetParams() const override;  // + "time", "enemy_slain_count", "ally_slain_id"
};

class Player : public Level {
public:
    std::string Name() const override { return "PLAYER"; }
    // + "ally_barrack_numb", "ally_unit_highest_level", "ally_barrack_highest_level",
    // "current_gate"
    AnalyticParams GetParams() const override;
};

class Gold : public Player {
public:
    std::string Name() const override { return "GOLD"; }
    AnalyticParams GetParams() const override;  // + "gold", "gold_used"
};

class PassGate : public Player {
public:
    std::string Name() const override { return "PASS_GATE"; }
    AnalyticParams GetParams() const override;  // + "count_wave_unit", "count_wave_unit_total"
};

// A milestone passed; the battle sets milestoneIndex to the current milestone of lane 0.
class PassMilestone : public Player {
public:
    int milestoneIndex = 0;

    std::string Name() const override { return "pass_milestone"; }
    // + "milestone_index", "number_wave_unit", "number_wave_unit_total " (its trailing space
    // is the name the reports know)
    AnalyticParams GetParams() const override;
};

class PlayerUnit : public Level {
public:
    std::string unitType;
    int unitLevel = 0;

    std::string Name() const override { return "PLAYER_UNIT"; }
    AnalyticParams GetParams() const override;  // + "unit_type", "unit_level"
};

class IdleMoneyEarn : public PassGate {
public:
    std::string Name() const override { return "idle_money_earn"; }
    AnalyticParams GetParams() const override;  // + "amount_earn"
};

class MoneyEarn : public PassGate {
public:
    int amountEarn = 0;
    std::string SourceEarn;

    std::string Name() const override { return "money_earn"; }
    AnalyticParams GetParams() const override;  // + "amount_earn", "source_earn"
};

class MoneySpent : public PassGate {
public:
    int amountSpent = 0;
    std::string goalSpent;

    std::string Name() const override { return "money_spent"; }
    AnalyticParams GetParams() const override;  // + "amount_spent", "goal_spent"
};

// An interstitial request with pacing, pushed from its close callback whether it was shown or
// not. position_name is where it was asked for, e.g. "DESTROY_ENEMY_BUILDING".
class ShowAdsFull : public Level {
public:
    std::string position_name;

    std::string Name() const override { return "show_full_ad"; }
    AnalyticParams GetParams() const override;  // + "position_name"
};

// A rewarded ad granted its reward; position_name is where it was asked for, the name of an
// ADS_POSITION value.
class ShowAdsReward : public Level {
public:
    std::string position_name;

    std::string Name() const override { return "show_reward_ad"; }
    AnalyticParams GetParams() const override;  // + "position_name"
};

// A unit kind upgraded from the barrack's unit tab.
class UpgradeUnitInBarrack : public Level {
public:
    std::string Name() const override { return "upgrade_unit_in_barrack"; }
};

// The HUD's gift box was tapped, whether a reward waits or not.
class ClickBtnGiftBox : public Level {
public:
    std::string Name() const override { return "click_btn_gift_box"; }
    AnalyticParams GetParams() const override;  // + "giftbox_level", the next reward's number
};

// Level events without parameters of their own.
class OpenHeadquater : public Level {
public:
    std::string Name() const override { return "open_headquarter"; }
};

class OpenTreasury : public Level {
public:
    std::string Name() const override { return "open_treasure"; }
};

class ClickDeclineTreasury : public Level {
public:
    std::string Name() const override { return "decline_treasure"; }
};

// The progress reward collected without an ad, or doubled by one.
class ClickBtnCollectProgress : public Level {
public:
    std::string Name() const override { return "click_btn_collect_progress"; }
    AnalyticParams GetParams() const override;  // + "giftbox_level"
};

class ClickBtnAdsProgress : public Level {
public:
    std::string Name() const override { return "reward_ad_progress"; }
    AnalyticParams GetParams() const override;  // + "giftbox_level"
};

// Offline gold collected; time is the absence in seconds.
class CollectWellcomeBack : public Level {
public:
    int time = 0;

    std::string Name() const override { return "collect_welcome_back"; }
    AnalyticParams GetParams() const override;  // + "offline_time"
};

class OpenCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "open_cheat"; }
};

class UnlockCheat : public AnalyticEvent {
public:
    std::string Name() const override { return "unlock_cheat"; }
};

}  // namespace Varnel::TrackingEvent
