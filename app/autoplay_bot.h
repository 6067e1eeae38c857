#pragma once
// `siegeworks sim --autoplay`: a bot that plays the game through taps and events only, as a
// patient player would. Every half game second it taps the coins on the ground and, once the
// camera has stopped flying, the structures waiting for their last hit; it gives newly unlocked
// kinds to the barracks, and buys at most one thing: an empty slot first, else the cheapest of a
// barrack upgrade, a level of a kind in use, or, with the gold mine, an idle-gold upgrade through
// the headquarters' or the gold mine's popup. Barracks are built,
// upgraded and given kinds by tapping them and then their popups' buttons, and it closes what it
// opened; the unlock popup is read to its OK. A won level is answered as the win screen's button
// does, and the next begins.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/session_driver.h"
#include "core/event_param.h"
#include "core/game_types.h"
#include "core/play_ledger.h"

namespace Engine {
class QuitSignals;
}

namespace Engine {
class Component;
}

namespace Varnel {
class AllyBarrack;
class PopupBarrackUpgrade;
enum class BarrackTabSelect;
}  // namespace Varnel

enum class PurchaseKind { Build, BarrackUpgrade, UnitUpgrade, IdleUpgrade, Count };
inline constexpr std::array<std::string_view, static_cast<size_t>(PurchaseKind::Count)>
    kPurchaseNames = {"build", "barrack", "unit", "idle"};

struct AutoplayPurchases {
    std::array<int, static_cast<size_t>(PurchaseKind::Count)> count{};
    std::array<int64_t, static_cast<size_t>(PurchaseKind::Count)> spent{};  // gold
    std::array<int, Varnel::kAllUnitTypes.size()> unitLevels{};             // by kind, unlock order
    int kindChanges = 0;
};

// A won level, booked from its first frame of play to its win.
struct AutoplayLevel {
    int level = 0;
    int stage = 0;
    double seconds = 0.0;   // game time from the level's start (its set-up too) to its win
    int64_t goldStart = 0;  // when play began
    int64_t goldEnd = 0;    // at the win
    // The player's power when play began: the idle income paid a minute, each kind's level.
    int goldPerMinuteStart = 0;
    std::array<int, Varnel::kAllUnitTypes.size()> unitLevelStart{};  // by kind, unlock order
    Varnel::PlayLedger ledger;  // gold by source, soldiers lost and killed, over the level
    AutoplayPurchases purchases;

    int64_t GoldEarned() const { return ledger.Earned(); }
    int64_t GoldSpent() const {
        return -ledger.gold[static_cast<size_t>(Varnel::GoldSource::Purchase)];
    }
};

// One JSON line, keys in a fixed order.
std::string AutoplayLevelLine(const AutoplayLevel& level);
// The same level in plain words, for the person at the terminal.
std::string AutoplayLevelWords(const AutoplayLevel& level);

// What a run tells as it goes; a hook that returns false stops the run.
struct AutoplayHooks {
    std::function<bool(const AutoplayLevel&)> onLevel;  // each won level, as it ends
    std::function<bool(int64_t minute)> onMinute;       // each game minute of the run
};

struct AutoplayOptions {
    int levels = 3;                   // levels to win
    double maxLevelSeconds = 7200.0;  // game seconds a level may take
};

class AutoplayBot {
public:
    static constexpr int kTickFrames = 30;  // half a game second at 60 steps

    AutoplayBot(Engine::ManualClock& clock, SessionDef def, AutoplayOptions options);

    std::optional<std::string> Load();  // the error names the file and what is wrong
    // Plays until options.levels are won, a level runs out of time (the error), the game quits,
    // a signal arrives or a hook says stop.
    std::optional<std::string> Run(const Engine::QuitSignals& signals, AutoplayHooks hooks);
    void Quit() { driver_.Quit(); }  // as the game quits: saving

    SessionDriver& Driver() { return driver_; }
    int LevelsWon() const { return levelsWon_; }

private:
    void Step();     // a frame, then what it changed
    void Observe();  // the level's state after a frame: its start, play and win
    void Tick();     // the bot's half-second turn
    void AnswerWin();
    void TapLastHits();
    void TapCoins();
    bool AnswerPopups();  // true while a popup keeps the battlefield from taps
    bool GiveNewKinds();
    void ChooseKind(Varnel::UnitType kind);
    void BuyOne();
    void BuyUnitLevel(Varnel::UnitType unit);
    void BuyUnitLevelAtHeadquarters(Varnel::UnitType unit);  // the kind's card's button
    void BuyIdleGold();  // a tap on its building, then its popup's button
    // Taps the building once the camera stands still and no popup is open; true when it took it.
    bool TapBuilding(const Engine::Component* building);
    // Taps the barrack; true once it is selected and its popup is open.
    bool Open(Varnel::AllyBarrack& barrack);
    bool ShowTab(Varnel::PopupBarrackUpgrade& popup, Varnel::BarrackTabSelect tab);
    bool TapUi(const Engine::Component* element);  // at its centre, laid out first
    void CloseOpened();                            // Escape until no popup is open
    // Runs the purchase; it counts when it took gold.
    void Purchase(const std::function<void()>& buy, PurchaseKind kind,
                  Varnel::UnitType unit = Varnel::UnitType::None);
    void StartLevel();
    void BeginPlay();  // the level's first frame of play: its books open
    void EndPlay();    // the win: its books close

    SessionDriver driver_;
    AutoplayOptions options_;
    int levelsWon_ = 0;
    AutoplayLevel current_;
    int64_t levelStartFrame_ = 0;
    int64_t nextTickFrame_ = 0;
    int64_t winFrame_ = -1;  // when the current level was seen won; -1 while it is not
    bool winAnswered_ = false;
    bool playing_ = false;              // the current level's books are open
    Varnel::PlayLedger ledgerAtStart_;  // the run's ledger when they opened
    AutoplayHooks hooks_;
    bool stopped_ = false;  // by a hook
};
