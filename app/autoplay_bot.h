#pragma once
// `siegeworks sim --autoplay`: a bot that plays the game through taps and events only, as a
// patient player would. Every half game second it taps the coins on the ground and the
// structures waiting for their last hit, gives newly unlocked kinds to the barracks, and buys
// at most one thing: an empty slot first, else the cheapest of a barrack upgrade, a level of a
// kind in use, or an idle-gold upgrade. A won level is answered as the win screen's button
// does, and the next begins.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/session_driver.h"
#include "core/event_param.h"
#include "core/game_types.h"

namespace Engine {
class QuitSignals;
}

namespace Varnel {
class AllyBarrack;
}

struct AutoplayPurchases {
    int builds = 0;
    int barrackUpgrades = 0;
    int idleUpgrades = 0;
    int kindChanges = 0;
    std::array<int, Varnel::kAllUnitTypes.size()> unitLevels{};  // by kind, unlock order
};

struct AutoplayLevel {
    int level = 0;
    int stage = 0;
    double seconds = 0.0;    // game time from the level's start to its win
    int64_t goldEarned = 0;  // every gold the player gained in it
    int64_t goldSpent = 0;   // on the bot's purchases
    AutoplayPurchases purchases;
};

// One JSON line, keys in a fixed order.
std::string AutoplayLevelLine(const AutoplayLevel& level);

struct AutoplayOptions {
    int levels = 3;                   // levels to win
    double maxLevelSeconds = 7200.0;  // game seconds a level may take
};

class AutoplayBot {
public:
    static constexpr int kTickFrames = 30;  // half a game second at 60 steps

    AutoplayBot(Engine::ManualClock& clock, SessionDef def, AutoplayOptions options);

    std::optional<std::string> Load();  // the error names the file and what is wrong
    // Plays until options.levels are won, a level runs out of time (the error), the game quits
    // or a signal arrives. Each won level goes to onLevel as it ends.
    std::optional<std::string> Run(const Engine::QuitSignals& signals,
                                   const std::function<void(const AutoplayLevel&)>& onLevel);
    void Quit() { driver_.Quit(); }  // as the game quits: saving

    SessionDriver& Driver() { return driver_; }
    int LevelsWon() const { return levelsWon_; }

private:
    void Step();     // a frame, then what it changed
    void Observe();  // gold gained and the level's state after a frame
    void Tick();     // the bot's half-second turn
    void AnswerWin();
    void TapLastHits();
    void TapCoins();
    bool GiveNewKinds();
    void BuyOne();
    bool Select(Varnel::AllyBarrack& barrack);  // a tap on the barrack; true once selected
    // Raises a purchase and books the gold it took; counter counts the purchases that took it.
    void Purchase(std::string_view event, const Varnel::EventParam& param, int& counter);
    void StartLevel();

    SessionDriver driver_;
    AutoplayOptions options_;
    int levelsWon_ = 0;
    AutoplayLevel current_;
    int64_t levelStartFrame_ = 0;
    int64_t nextTickFrame_ = 0;
    int64_t winFrame_ = -1;  // when the current level was seen won; -1 while it is not
    bool winAnswered_ = false;
    int64_t lastGold_ = 0;
    std::function<void(const AutoplayLevel&)> onLevel_;
};
