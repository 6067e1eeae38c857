/*
 * Plays the game through taps, keys and one event, and books what each won level earned and cost.
 * Run steps one frame at a time; after each step Observe compares the game's state with the bot's
 * own flags to open a level's books, close them at the win and call the level hook. On some frames
 * Tick also takes a turn: it answers a win or a popup, or else taps hits and coins and tries one
 * change of kind or one purchase. Load must succeed before Run.
 */
#include "app/autoplay_bot.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/ally_barrack.h"
#include "base/ally_gold_mine.h"
#include "base/ally_main_building.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "base/unit_upgrade_price.h"
#include "battle/base_enemy_buildding.h"
#include "battle/coin_drop.h"
#include "battle/game_controller.h"
#include "battle/game_play_group.h"
#include "battle/group_effect_sprite.h"
#include "battle/milestone.h"
#include "battle/stage_component.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/application.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/object_ref.h"
#include "engine/quit_signals.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "ui/popup_barrack_build.h"
#include "ui/popup_barrack_upgrade.h"
#include "ui/popup_choose_unit_spawn.h"
#include "ui/popup_gold_mine.h"
#include "ui/popup_main_building.h"
#include "ui/popup_unlock_unit.h"
#include "ui/tab_unit_barrack_ui.h"
#include "ui/tab_upgrade_barrack_ui.h"
#include "ui/ui_group.h"
#include "ui/unit_choose_spawn.h"
#include "ui/unit_upgrade_ui.h"

namespace {

using Events = Varnel::EventList::GamePlay;

Varnel::PlayerSecret& Player() {
    return *Varnel::Pool::Get<Varnel::PlayerSecret>();
}

const Varnel::Game& GameRecord() {
    return *Varnel::Pool::Get<Varnel::Game>();
}

Varnel::GamePlayGroup& GamePlay() {
    return *Varnel::Pool::Get<Varnel::GamePlayGroup>();
}

// The position in kAllUnitTypes is also the index into the per-kind arrays of a level. A kind not
// in that list gives the list's size, one past the last valid index, so the kind must be a listed
// one.
int IndexOf(Varnel::UnitType type) {
    const auto& all = Varnel::kAllUnitTypes;
    return static_cast<int>(std::find(all.begin(), all.end(), type) - all.begin());
}

// Null and inactive entries are dropped here, which is why the callers use the pointers without
// testing them. The order stays that of listAllyBarrack.
std::vector<Varnel::AllyBarrack*> Slots() {
    std::vector<Varnel::AllyBarrack*> slots;
    for (Varnel::AllyBarrack* barrack : GamePlay().listAllyBarrack) {
        if (barrack && barrack->GetGameObject().ActiveInHierarchy()) slots.push_back(barrack);
    }
    return slots;
}

// The kinds the player has, newest first, in the order the game unlocks them.
std::vector<Varnel::UnitType> UnlockedNewestFirst() {
    std::vector<Varnel::UnitType> kinds;
    const auto* controller = Varnel::Controllers::Get<Varnel::GameController>();
    if (!controller) return kinds;
    for (const Varnel::UnitType type : controller->UnlockUnits) {
        // Inserting at the front turns the unlock order round: A, B, C in UnlockUnits comes out as
        // C, B, A.
        if (Player().IsUnitUnlocked(type)) kinds.insert(kinds.begin(), type);
    }
    return kinds;
}

// True for a structure whose hit points are used up but which is not yet destroyed and can still
// be clicked. It accepts null, so TapLastHits can pass a ref's result straight in.
bool IsWaitingForLastHit(const Varnel::BaseEnemyBuildding* structure) {
    return structure && !structure->isDestroyed && structure->hitPoint <= 0 &&
           structure->m_ClickCollider && structure->m_ClickCollider->enabled &&
           structure->GetGameObject().ActiveInHierarchy();
}

bool Uses(std::span<Varnel::AllyBarrack* const> slots, Varnel::UnitType type) {
    return std::any_of(slots.begin(), slots.end(),
                       [type](const auto* slot) { return slot->UnitTypeSpawn == type; });
}

Varnel::UIGroup& Interface() {
    return *Varnel::Pool::Get<Varnel::UIGroup>();
}

bool IsShown(const Engine::Component* part) {
    return part && part->GetGameObject().ActiveInHierarchy();
}

bool AnyPopupOpen() {
    return Interface().IsAnyPopupActive();
}

// The popup a barrack's tap opens: the build popup on an empty slot, else the upgrade popup.
Varnel::BaseUI* PopupOf(const Varnel::AllyBarrack& barrack) {
    if (barrack.level > 0) return Interface().popupSoldierUpgrade;
    return Interface().popupSoldierBuild;
}

// The ledger books purchases as negative gold, so the sign is turned: an entry of -1200 reads as
// 1200 spent.
int64_t GoldSpentSoFar() {
    return -Varnel::Pool::Get<Varnel::PlayLedger>()
                ->gold[static_cast<size_t>(Varnel::GoldSource::Purchase)];
}

// Takes the definition by value and returns it, so the flag is already set when the constructor's
// initialiser list hands it to the driver.
SessionDef Undrawn(SessionDef def) {
    def.undrawn = true;
    return def;
}

}  // namespace

std::string AutoplayLevelWords(const AutoplayLevel& level) {
    return fmt::format("level {} won in {:.1f} s of game time: {} gold earned, {} spent",
                       level.level, level.seconds, level.GoldEarned(), level.GoldSpent());
}

std::string AutoplayLevelLine(const AutoplayLevel& level) {
    // The ordered object keeps keys as they are inserted, so the order of the assignments below is
    // the order in the line.
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::object();
    for (size_t i = 0; i < kPurchaseNames.size(); ++i) {
        // The total of unit upgrades is left out, because the "units" object below gives it kind
        // by kind.
        if (static_cast<PurchaseKind>(i) != PurchaseKind::UnitUpgrade)
            upgrades[std::string(kPurchaseNames[i])] = level.purchases.count[i];
    }
    upgrades["kindChanges"] = level.purchases.kindChanges;
    nlohmann::ordered_json units = nlohmann::ordered_json::object();
    for (size_t i = 0; i < Varnel::kAllUnitTypes.size(); ++i) {
        // These are the levels bought during this level, not the level each kind has reached.
        units[std::string(Varnel::EnumName(Varnel::kAllUnitTypes[i]))] =
            level.purchases.unitLevels[i];
    }
    upgrades["units"] = std::move(units);
    nlohmann::ordered_json line;
    line["level"] = level.level;
    line["stage"] = level.stage;
    line["seconds"] = level.seconds;
    line["goldEarned"] = level.GoldEarned();
    line["goldSpent"] = level.GoldSpent();
    line["upgrades"] = std::move(upgrades);
    return line.dump();
}

AutoplayBot::AutoplayBot(Engine::ManualClock& clock, SessionDef def, AutoplayOptions options)
    : driver_(clock, Undrawn(std::move(def))), options_(options) {}

std::optional<std::string> AutoplayBot::Load() {
    if (auto error = driver_.Load()) return error;
    // Player, GameRecord and GamePlay dereference what the pool gives them without a test, so a
    // scene lacking one of these must be refused here, before a level is started.
    if (!Varnel::Pool::Get<Varnel::PlayerSecret>() || !Varnel::Pool::Get<Varnel::Game>() ||
        !Varnel::Pool::Get<Varnel::GamePlayGroup>() ||
        !Varnel::Controllers::Get<Varnel::GameController>()) {
        return "the scene has no game to play: it needs the save records, the battlefield group "
               "and the game controller";
    }
    StartLevel();
    return std::nullopt;
}

// Clears all that belongs to one level. The clock starts here, while the books open later, at the
// first frame seen in play, so the set-up before play counts in the time but not in the gold.
void AutoplayBot::StartLevel() {
    current_ = AutoplayLevel{};
    levelStartFrame_ = driver_.Frame();
    winFrame_ = -1;
    winAnswered_ = false;
    playing_ = false;
}

void AutoplayBot::BeginPlay() {
    playing_ = true;
    // This is a copy of the run's ledger, which goes on growing; EndPlay subtracts it to get the
    // level's own share.
    ledgerAtStart_ = *Varnel::Pool::Get<Varnel::PlayLedger>();
    const Varnel::PlayerSecret& player = Player();
    current_.goldStart = player.gold;
    const Varnel::IdleGroup* idle = Varnel::Pool::Get<Varnel::IdleGroup>();
    current_.goldPerMinuteStart = idle ? idle->PaidGoldPerMin() : 0;
    for (size_t i = 0; i < Varnel::kAllUnitTypes.size(); ++i) {
        const Varnel::UnitData* unit = player.dictAllyUnit.Find(Varnel::kAllUnitTypes[i]);
        // A kind the player has no record of counts as level 0.
        current_.unitLevelStart[i] = unit ? unit->level : 0;
    }
}

// The ledger runs over the whole run, so the level's figures are differences: 500 gold from a
// source at the start and 800 now book 300. BeginPlay must have taken its copy first.
void AutoplayBot::EndPlay() {
    const Varnel::PlayLedger& now = *Varnel::Pool::Get<Varnel::PlayLedger>();
    Varnel::PlayLedger& books = current_.ledger;
    for (size_t i = 0; i < books.gold.size(); ++i)
        books.gold[i] = now.gold[i] - ledgerAtStart_.gold[i];
    for (size_t i = 0; i < books.alliesLost.size(); ++i) {
        books.alliesLost[i] = now.alliesLost[i] - ledgerAtStart_.alliesLost[i];
        books.enemiesKilled[i] = now.enemiesKilled[i] - ledgerAtStart_.enemiesKilled[i];
    }
    current_.goldEnd = Player().gold;
}

// An empty result means the levels were won or the run was stopped early; the caller tells these
// apart by the signal or by what its hooks noted.
std::optional<std::string> AutoplayBot::Run(const Engine::QuitSignals& signals,
                                            AutoplayHooks hooks) {
    hooks_ = std::move(hooks);
    // A game second is 60 frames, so the default limit of 7200 seconds is 432000 frames.
    const auto maxFrames = static_cast<int64_t>(options_.maxLevelSeconds * 60.0);
    while (levelsWon_ < options_.levels) {
        if (stopped_ || Engine::Application::QuitRequested() || signals.Received())
            return std::nullopt;
        // The limit holds only until the win is seen; the wait for the win screen cannot make a
        // won level fail.
        if (winFrame_ < 0 && driver_.Frame() - levelStartFrame_ > maxFrames) {
            return fmt::format("level {} not won within {} game seconds", Player().level,
                               options_.maxLevelSeconds);
        }
        Step();
        // nextTickFrame_ starts at 0, so the first turn follows the first step. Later turns start
        // at least kTickFrames apart, counted from the frame in which the last one began.
        if (driver_.Frame() >= nextTickFrame_) {
            nextTickFrame_ = driver_.Frame() + kTickFrames;
            Tick();
        }
    }
    return std::nullopt;
}

void AutoplayBot::Step() {
    driver_.Step();
    Observe();
    // 60 seconds of 60 frames; frame 7200 therefore reports minute 2. A false from the hook is
    // or-ed into stopped_, which then stays set, and Run ends at the top of its next pass.
    constexpr int64_t kMinuteFrames = 3600;
    if (hooks_.onMinute && driver_.Frame() % kMinuteFrames == 0)
        stopped_ |= !hooks_.onMinute(driver_.Frame() / kMinuteFrames);
}

// Moves a level from waiting to playing to won. Both branches ask for winFrame_ below 0, so a win
// is booked once, however many frames the game stays in the Win state.
void AutoplayBot::Observe() {
    const Varnel::PlayerSecret& player = Player();
    const Varnel::GameState state = GameRecord().gameState;
    if (state == Varnel::GameState::Playing && winFrame_ < 0) {
        if (!playing_) BeginPlay();
        // Refreshed on each frame of play, since the win moves the player's level and stage on.
        // What stays in current_ is the last value before it.
        current_.level = player.level;
        current_.stage = player.currentStage;
    } else if (state == Varnel::GameState::Win && winFrame_ < 0 && (playing_ || levelsWon_ == 0)) {
        // A save taken between the last structure's fall and the win starts the run's first
        // level won, in the frame that loads it: the win has already added the level and chosen
        // the next stage. (Later, Win without play is the screen already answered.)
        if (!playing_) {
            // The books open and close in the same frame here, so this level shows no gold earned
            // or spent, and its start and end gold are equal.
            BeginPlay();
            current_.level = player.levelTracking;
            current_.stage = player.oldStage;
        }
        EndPlay();
        winFrame_ = driver_.Frame();
        // Frames to seconds: a win 5430 frames after the level's start gives 90.5.
        current_.seconds = static_cast<double>(winFrame_ - levelStartFrame_) / 60.0;
        ++levelsWon_;
        // The hook gets the finished level here, before StartLevel wipes current_ on a later turn.
        if (hooks_.onLevel) stopped_ |= !hooks_.onLevel(current_);
    }
}

// One turn, in order of urgency. Once the level is won, nothing but the win is answered until
// StartLevel sets winFrame_ back to -1.
void AutoplayBot::Tick() {
    if (winFrame_ >= 0) {
        AnswerWin();
        return;
    }
    if (GameRecord().gameState != Varnel::GameState::Playing) return;
    // A popup that opened by itself is answered, as a desktop player would; while one is open
    // the battlefield takes no taps.
    if (AnswerPopups()) return;
    TapLastHits();
    TapCoins();
    if (GiveNewKinds()) return;
    BuyOne();
}

// The unlock popup is read to its end: OK once its card has turned, for each new kind. Any other
// popup is closed with Escape.
bool AutoplayBot::AnswerPopups() {
    // With no popup active, isShowPopup can still be set. Open and TapBuilding refuse to tap then,
    // so the turn is given up here as well.
    if (!AnyPopupOpen()) return Interface().isShowPopup;
    Varnel::PopupUnlockUnit* unlock = Interface().popupUnlockUnit;
    if (unlock && unlock->IsActive()) {
        // While the button is not shown yet, nothing is tapped, but the turn still ends; a later
        // turn tries again.
        if (IsShown(unlock->m_BtnOK)) TapUi(unlock->m_BtnOK);
        return true;
    }
    CloseOpened();
    return true;
}

// True means a tap was sent, not that the button did anything. Callers that need the effect check
// it themselves, by the popup's state or, in Purchase, by the gold. A null or hidden element gives
// false.
bool AutoplayBot::TapUi(const Engine::Component* element) {
    if (!IsShown(element)) return false;
    const auto* rect = element->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    // The layout is brought up to date first, because the tap goes to the centre of the element's
    // screen rectangle, and a popup or tab just opened may not have been laid out yet.
    Engine::UpdateInterfaceLayout(driver_.Session().GetScene(),
                                  glm::vec2(driver_.Session().ScreenSize()));
    driver_.Tap(Engine::ScreenRect(*rect).Center());
    return true;
}

void AutoplayBot::CloseOpened() {
    // Escape closes the topmost popup that has a close button; the choice lies above the
    // upgrade popup, so a few presses close everything a purchase opened.
    for (int i = 0; i < 3 && AnyPopupOpen(); ++i) driver_.PressKey(Engine::KeyCode::Escape);
}

// The win screen comes up WIN_UI_DELAY after the win; its button asks for the level-end ad.
void AutoplayBot::AnswerWin() {
    // The delay is in seconds and is turned into frames, to be compared with the frames since the
    // win.
    const auto delay = static_cast<int64_t>(Varnel::GameController::WIN_UI_DELAY * 60.0f);
    if (winAnswered_ || driver_.Frame() - winFrame_ < delay) return;
    winAnswered_ = true;
    Varnel::EventController::RaiseEvent(Events::END_LEVEL_ADS);
    // The next level's clock starts now, so the change of level is part of its time. The game may
    // still be in the Win state for a while; Observe does not count that again, since playing_ is
    // false and levelsWon_ is above 0.
    StartLevel();
}

void AutoplayBot::TapLastHits() {
    const Varnel::StageComponent* stage = GamePlay().curStage;
    if (!stage) return;
    // As a player waits for the view: a tap while the camera flies would land where it was.
    const Varnel::GameTouch* touch = GamePlay().gameTouch;
    if (touch && touch->IsFlying()) return;
    // The structures are gathered before the first tap, since a hit can change the stage while its
    // lists are being walked. Refs are kept instead of plain pointers because a structure may be
    // gone by its turn.
    std::vector<Engine::ComponentRef<Varnel::BaseEnemyBuildding>> waiting;
    for (const Varnel::Milestone& milestone : stage->listMilestone) {
        for (Varnel::BaseEnemyBuildding* structure : milestone.listStructure) {
            if (IsWaitingForLastHit(structure)) waiting.emplace_back(structure);
        }
    }
    for (const auto& structure : waiting) {
        Varnel::BaseEnemyBuildding* alive = structure.Get();
        // Tested again just before the tap, as an earlier tap may have changed this structure too.
        if (IsWaitingForLastHit(alive)) driver_.TapCollider(*alive->m_ClickCollider);
    }
}

void AutoplayBot::TapCoins() {
    Varnel::GroupEffectSprite* field = GamePlay().GroupEffectSprite();
    if (!field) return;
    // A tap collects the coin's neighbours too, so each is looked at again before its tap.
    const std::vector<Engine::ComponentRef<Varnel::CoinDrop>> coins(
        field->listActiveCoinDrop.begin(), field->listActiveCoinDrop.end());
    for (const auto& ref : coins) {
        Varnel::CoinDrop* coin = ref.Get();
        if (!coin || !coin->GetGameObject().ActiveInHierarchy()) continue;
        const Engine::BoxCollider* collider = coin->BoxCollider();
        if (collider && collider->enabled) driver_.TapCollider(*collider);
    }
}

// The built barracks train the newest kinds, one kind each while there are enough; a change is
// one turn.
bool AutoplayBot::GiveNewKinds() {
    // Barracks that are being upgraded are left out, both as ones to change and in the count of
    // kinds that can be trained.
    std::vector<Varnel::AllyBarrack*> built;
    for (Varnel::AllyBarrack* slot : Slots()) {
        if (slot->level > 0 && !slot->isUpgrading) built.push_back(slot);
    }
    std::vector<Varnel::UnitType> newest = UnlockedNewestFirst();
    // With five kinds unlocked and three barracks built, only the three newest kinds are wanted.
    if (newest.size() > built.size()) newest.resize(built.size());
    const auto missing = std::find_if(newest.begin(), newest.end(),
                                      [&](Varnel::UnitType type) { return !Uses(built, type); });
    if (missing == newest.end()) return false;
    // Takes the first barrack whose kind is no longer wanted or is already trained by an earlier
    // one. With C, B, A wanted and barracks training A, A, B, the missing kind is C and the second
    // barrack changes. There are no more wanted kinds than barracks, so while one is missing, some
    // barrack is stale or a double.
    Varnel::AllyBarrack* change = nullptr;
    for (size_t i = 0; i < built.size() && !change; ++i) {
        const Varnel::UnitType kind = built[i]->UnitTypeSpawn;
        const bool stale = std::find(newest.begin(), newest.end(), kind) == newest.end();
        const bool twice =
            std::any_of(built.begin(), built.begin() + static_cast<long>(i),
                        [kind](const auto* slot) { return slot->UnitTypeSpawn == kind; });
        if (stale || twice) change = built[i];
    }
    // These barracks have a level above 0, so Open brings up the upgrade popup, which ChooseKind
    // works on.
    if (!change || !Open(*change)) return false;
    const Varnel::UnitType before = change->UnitTypeSpawn;
    ChooseKind(*missing);
    CloseOpened();
    // Counted by the barrack's kind and not by the taps, so a choice that did not go through adds
    // nothing. The turn is used up either way.
    if (change->UnitTypeSpawn != before) ++current_.purchases.kindChanges;
    return true;
}

// On the open upgrade popup: the unit tab, its change button, then the kind's card.
void AutoplayBot::ChooseKind(Varnel::UnitType kind) {
    Varnel::PopupBarrackUpgrade* popup = Interface().popupSoldierUpgrade;
    Varnel::PopupChooseUnitSpawn* choice = Interface().popupChooseUnitSpawn;
    // Each step is confirmed before the next: the tab must be selected and the choice popup
    // active, or the method gives up and leaves the kind as it was.
    if (!popup || !choice || !ShowTab(*popup, Varnel::BarrackTabSelect::Unit)) return;
    if (!TapUi(popup->m_TabUnit->m_BtnChangeUnit) || !choice->IsActive()) return;
    for (Varnel::UnitChooseSpawn* card : choice->listItemAvailable) {
        if (card->m_UnitType == kind) TapUi(card->m_BtnSelected);
    }
}

// Taps only when another tab is selected, then checks that the switch took place. True also
// promises that both tab pointers are set, and the callers dereference them on the strength of
// that.
bool AutoplayBot::ShowTab(Varnel::PopupBarrackUpgrade& popup, Varnel::BarrackTabSelect tab) {
    if (popup.m_TabSelected != tab) {
        TapUi(tab == Varnel::BarrackTabSelect::Unit ? popup.m_BtnTabUnit : popup.m_BtnTabUpgrade);
    }
    return popup.m_TabSelected == tab && popup.m_TabUnit && popup.m_TabUpgrade;
}

// A tap on the barrack, once the camera stands still (a tap lands where the view was).
bool AutoplayBot::Open(Varnel::AllyBarrack& barrack) {
    const Varnel::GameTouch* touch = GamePlay().gameTouch;
    if ((touch && touch->IsFlying()) || Interface().isShowPopup) return false;
    const auto* collider = barrack.GetGameObject().GetComponent<Engine::BoxCollider>();
    // TapCollider returns something only when the tap did not go through, so a result here counts
    // as a failure.
    if (!collider || driver_.TapCollider(*collider)) return false;
    Varnel::BaseUI* popup = PopupOf(barrack);
    // An active popup is not enough: the game must have selected this very barrack, or the
    // purchase that follows would go to another one.
    return popup && popup->IsActive() && GamePlay().allyBarrackSelected == &barrack;
}

// Judges the purchase by the ledger, not by the tap: with 1200 spent before and 1350 after, one
// purchase of 150 is booked. A refused tap leaves the sum unchanged and counts for nothing. The
// gold must be booked by the time buy returns, so the whole purchase belongs inside it.
void AutoplayBot::Purchase(const std::function<void()>& buy, PurchaseKind kind,
                           Varnel::UnitType unit) {
    const int64_t before = GoldSpentSoFar();
    buy();
    const int64_t spent = GoldSpentSoFar() - before;
    if (spent <= 0) return;
    const auto at = static_cast<size_t>(kind);
    ++current_.purchases.count[at];
    current_.purchases.spent[at] += spent;
    if (kind == PurchaseKind::UnitUpgrade) ++current_.purchases.unitLevels[IndexOf(unit)];
}

// On the unit tab of a barrack training the kind, when the game shows its upgrade button there;
// otherwise on the kind's card in the headquarters' popup.
void AutoplayBot::BuyUnitLevel(Varnel::UnitType unit) {
    const std::vector<Varnel::AllyBarrack*> slots = Slots();
    const auto trainer = std::find_if(slots.begin(), slots.end(), [unit](const auto* slot) {
        return slot->level > 0 && !slot->isUpgrading && slot->UnitTypeSpawn == unit;
    });
    // One of three conditions is enough to go to the headquarters: no upgrade button in the
    // barracks, the x10 switch on, or no finished barrack training the kind.
    if (!GameRecord().isButtonUpgradeUnitInBarrack || Player().isUpgradeX10On ||
        trainer == slots.end()) {
        BuyUnitLevelAtHeadquarters(unit);
        return;
    }
    // If the tap opened something else, it is left for AnswerPopups to close on the next turn.
    if (!Open(**trainer)) return;
    Varnel::PopupBarrackUpgrade& popup = *Interface().popupSoldierUpgrade;
    if (ShowTab(popup, Varnel::BarrackTabSelect::Unit)) {
        Purchase([&] { TapUi(popup.m_TabUnit->m_BtnUpgradeUnit); }, PurchaseKind::UnitUpgrade,
                 unit);
    }
    CloseOpened();
}

// Finds the one thing to buy this turn. Prices are compared first and nothing is tapped until the
// gold is known to suffice, so a turn without enough gold opens no popup.
void AutoplayBot::BuyOne() {
    Varnel::PlayerSecret& player = Player();
    const std::vector<Varnel::AllyBarrack*> slots = Slots();
    const auto empty = std::find_if(slots.begin(), slots.end(), [](const auto* slot) {
        return slot->level == 0 && !slot->isUpgrading;
    });
    if (empty != slots.end()) {
        if (player.IsGoldEnough((*empty)->upgradeCost) && Open(**empty)) {
            Purchase([this] { TapUi(Interface().popupSoldierBuild->m_BtnBuild); },
                     PurchaseKind::Build);
            CloseOpened();
        }
        // Returns even when the gold is short: while a slot stands empty the bot saves for it and
        // buys nothing else.
        return;
    }
    enum class Kind { Barrack, Unit, Idle };
    struct Offer {
        int price = std::numeric_limits<int>::max();
        Kind kind = Kind::Idle;
        Varnel::AllyBarrack* barrack = nullptr;
        Varnel::UnitType unit = Varnel::UnitType::None;
    };
    Offer best;
    // Only a strictly lower price replaces the best, so a tie goes to the earlier offer: barracks
    // in slot order, then kinds, then idle gold. Barrack 200, unit 150 and idle 150 give the unit.
    const auto offer = [&best](const Offer& candidate) {
        if (candidate.price < best.price) best = candidate;
    };
    // While this is set, neither barracks nor units are offered, and only idle gold can be bought.
    const bool locked = GamePlay().isUpgrading;
    std::vector<Varnel::UnitType> kindsInUse;
    for (Varnel::AllyBarrack* slot : slots) {
        // A slot still at level 0 here is under construction, since a free one has already ended
        // the turn above.
        if (slot->level == 0) continue;
        if (!locked && !slot->isUpgrading && !slot->IsMaxLevel())
            offer({slot->upgradeCost, Kind::Barrack, slot});
        // A barrack being upgraded still adds its kind, and a kind trained by several barracks is
        // offered once.
        if (std::find(kindsInUse.begin(), kindsInUse.end(), slot->UnitTypeSpawn) ==
            kindsInUse.end())
            kindsInUse.push_back(slot->UnitTypeSpawn);
    }
    for (const Varnel::UnitType kind : kindsInUse) {
        if (!locked)
            offer(
                {Varnel::UnitUpgradePrice(GameRecord(), player, kind), Kind::Unit, nullptr, kind});
    }
    // Only the gold mine's popups sell idle gold; without them it grows as structures fall.
    if (GameRecord().isHaveGoldMine)
        offer({Varnel::IdleGroup::UpgradeCost(player.levelIdleGold), Kind::Idle});
    // The largest int still standing means nothing was offered. Otherwise only the cheapest offer
    // needs testing: if the gold does not reach it, it reaches none of the dearer ones.
    if (best.price == std::numeric_limits<int>::max() || !player.IsGoldEnough(best.price)) return;
    switch (best.kind) {
        case Kind::Barrack:
            if (Open(*best.barrack)) {
                // Open returned true for a barrack above level 0, so the upgrade popup exists and
                // can be dereferenced.
                Varnel::PopupBarrackUpgrade& popup = *Interface().popupSoldierUpgrade;
                if (ShowTab(popup, Varnel::BarrackTabSelect::Upgrade)) {
                    Purchase([&] { TapUi(popup.m_TabUpgrade->m_BtnUpgradeByGold); },
                             PurchaseKind::BarrackUpgrade);
                }
                CloseOpened();
            }
            return;
        case Kind::Unit:
            BuyUnitLevel(best.unit);
            return;
        case Kind::Idle:
            BuyIdleGold();
            return;
    }
}

// Accepts null, for a scene without the building. True says only that the tap went through, so
// callers still check that the popup became active.
bool AutoplayBot::TapBuilding(const Engine::Component* building) {
    const Varnel::GameTouch* touch = GamePlay().gameTouch;
    if ((touch && touch->IsFlying()) || Interface().isShowPopup) return false;
    const auto* collider =
        building ? building->GetGameObject().GetComponent<Engine::BoxCollider>() : nullptr;
    return collider && !driver_.TapCollider(*collider);
}

void AutoplayBot::BuyUnitLevelAtHeadquarters(Varnel::UnitType unit) {
    Engine::Scene& scene = driver_.Session().GetScene();
    if (!TapBuilding(scene.FindObjectOfType<Varnel::AllyMainBuilding>())) return;
    Varnel::PopupMainBuilding* popup = Interface().popupSoldierMainBuilding;
    if (popup && popup->IsActive()) {
        // The popup can come up on another tab, and the unit cards are tapped on theirs.
        if (popup->m_TabContent != Varnel::TabInHeadQuater::Unit) TapUi(popup->m_BtnTabUnit);
        for (const Varnel::UnitUpgradeUI* card : popup->listItemAvailable) {
            if (card->m_UnitType != unit) continue;
            Purchase([&] { TapUi(card->m_BtnUpgrade); }, PurchaseKind::UnitUpgrade, unit);
        }
    }
    CloseOpened();
}

// As a player buys it: a tap on the headquarters (its second tab in the gold mine's first
// version) or on the gold mine, the upgrade button, then the popup closed.
void AutoplayBot::BuyIdleGold() {
    const bool isHeadquarters = GameRecord().goldMineVersion == 1;
    Engine::Scene& scene = driver_.Session().GetScene();
    // Both branches are brought to the common base pointer, as the conditional needs a single
    // type.
    const Engine::Component* building =
        isHeadquarters ? static_cast<const Engine::Component*>(
                             scene.FindObjectOfType<Varnel::AllyMainBuilding>())
                       : scene.FindObjectOfType<Varnel::AllyGoldMine>();
    if (!TapBuilding(building)) return;
    Varnel::UIGroup& ui = Interface();
    // Both popups are used through IdleGoldPopupUI, so the same upgrade button member serves
    // whichever building was tapped.
    Varnel::IdleGoldPopupUI* popup =
        isHeadquarters ? static_cast<Varnel::IdleGoldPopupUI*>(ui.popupSoldierMainBuilding)
                       : ui.popupGoldMine;
    if (popup && popup->IsActive()) {
        if (isHeadquarters) TapUi(ui.popupSoldierMainBuilding->m_BtnTabIdleGold);
        Purchase([&] { TapUi(popup->m_BtnIdleGoldUpgrade); }, PurchaseKind::IdleUpgrade);
    }
    CloseOpened();
}
