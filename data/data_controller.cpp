/*
 * Loads the player's record at start-up, shares it through Pool and writes it back on request, on
 * pause, at quit and by autosave. BehaviourAwake has to run first: it finds the storage services,
 * puts the configuration in Pool and calls LoadData, which sets a doubtful stored entry aside
 * before a save can replace it. The record is written through SaveData, which also stamps the last
 * play time; on resume, OnCheckOfflineIdle measures the absence from that stamp and hands the gold
 * due to a hook.
 */
#include "data/data_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include <fmt/format.h>

#include "config/content_loader.h"
#include "config/game_config.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/json_member_reader.h"
#include "data/player_secret.h"
#include "data/rejected_records.h"
#include "data/secure_prefs_module.h"
#include "data/start_over.h"
#include "data/storage_services.h"
#include "engine/application.h"
#include "engine/build_settings.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/sqlite_stored_settings.h"

namespace Varnel {

DataController* GameBehaviour::Data() const {
    return Controllers::Get<DataController>();
}

DataController::DataController() = default;
// A copy takes over only the configuration, the templates and the autosave interval. Record,
// services, hooks and times are not copied; the copy's own BehaviourAwake finds the services and
// loads the record.
DataController::DataController(const DataController& other)
    : GameBehaviour(other),
      m_GameConfig(other.m_GameConfig),
      templateLibrary(other.templateLibrary),
      autosaveSeconds_(other.autosaveSeconds_) {}
DataController::~DataController() = default;

void DataController::LocateController() {
    Controllers::Add(this);
}

bool DataController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void DataController::BehaviourAwake() {
    // Counts as the time of the last save, so a guarded save within SAVE_GUARD_SECONDS of start-up
    // is dropped.
    lastFullAdsTime = RealNow();
    resumedAt_ = lastFullAdsTime;
    if (!autosaveSeconds_) ReadAutosaveSetting();
    services_ = GetScene().FindObjectOfType<IStorageServices>(true);
    ENGINE_CHECK(services_, "DataController needs the services controller in the scene");
    if (!m_GameConfig) {
        m_GameConfig = std::make_shared<GameConfig>(
            std::move(LoadContent(Engine::Application::ContentPath(), templateLibrary).gameConfig));
    }
    Pool::Set(m_GameConfig);
    m_GameData = Pool::Get<Varnel::Game>();
    LoadData();
}

void DataController::BehaviourStart() {
    EventController::RaiseEvent(EventList::NONE);
}

void DataController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::SAVE_DATA) {
        SaveData(false);
        // Set after SaveData, which clears it: the second save at the end of the frame catches
        // what other handlers of this event still change.
        m_IsNeedSaveData = true;
    } else if (gameEvent == EventList::GamePlay::APPLY_AB_TEST) {
        // Pool may hold another Game by now; the old pointer would go on reading the replaced one.
        m_GameData = Pool::Get<Varnel::Game>();
    }
}

void DataController::BehaviourPauseApp(bool pause) {
    // A repeated pause or resume changes nothing; a second resume would otherwise move resumedAt_
    // and lose played time.
    if (pause == isPaused_) return;
    if (pause) {
        SaveData(true);
        // Has to come before isPaused_ is set, since PlayedNow then returns playedBeforePause_
        // itself.
        playedBeforePause_ = PlayedNow();
        isPaused_ = true;
        return;
    }
    isPaused_ = false;
    resumedAt_ = RealNow();
    if (m_GameData->gameState != GameState::Win && m_GameData->gameState != GameState::Lose) {
        OnCheckOfflineIdle();
    }
}

// A quit happens once: the guard would drop the gold of its last seconds for good.
void DataController::BehaviourQuitApp() {
    SaveData(false);
}

void DataController::OnEndOfFrame() {
    // Played time stands still while the game is paused, so no autosave falls in a pause.
    const float every = autosaveSeconds_.value_or(0.0f);
    const bool isAutosaveDue = every > 0.0f && PlayedNow() - playedAtSave_ >= every;
    if (m_IsNeedSaveData || isAutosaveDue) SaveData(false);
}

void DataController::ReadAutosaveSetting() {
    const auto settings = Engine::BuildSettings::Load(Engine::Application::ContentPath() /
                                                      Engine::BuildSettings::kContentPath);
    const double seconds = settings.GetDouble(AUTOSAVE_SETTING, DEFAULT_AUTOSAVE_SECONDS);
    // The test is written so that NaN fails it too and ends, like a negative number, with autosave
    // off.
    if (seconds >= 0.0) {
        autosaveSeconds_ = static_cast<float>(seconds);
        return;
    }
    Engine::Debug::LogWarning(fmt::format("{}: \"{}\" must be 0 (off) or more; autosave is off",
                                          settings.File().string(), AUTOSAVE_SETTING));
    autosaveSeconds_ = 0.0f;
}

// At most one problem is reported, in the order unreadable, badly read members, unknown members,
// so the entry is set aside no more than once per load. In the last two cases the record is still
// used.
void DataController::LoadData() {
    const std::string stored = Services().DataSecure().GetString(PLAYER_DATA_KEY, {});
    const JsonDocument document = json_.ReadDocument(stored);
    std::optional<PlayerSecretReading> loaded = ReadPlayerSecret(document);
    if (!loaded) {
        KeepStoredRecord("failed its check or is no record; starting a fresh record");
    } else if (loaded->badMembers > 0) {
        KeepStoredRecord(
            fmt::format("has {} member(s) that did not read as stored (see above); "
                        "loading the rest",
                        loaded->badMembers));
    } else if (const std::vector<std::string> unknown =
                   UnknownMembers(document, JsonDocument(loaded->record));
               !unknown.empty()) {
        // The warning names up to five members: with seven unknown, it lists five and ends in ",
        // ...".
        constexpr size_t kNamed = 5;
        const std::span<const std::string> named(unknown.data(), std::min(unknown.size(), kNamed));
        KeepStoredRecord(fmt::format(
            "has {} member(s) this version does not know ({}{}), which the next save leaves out",
            unknown.size(), fmt::join(named, ", "), unknown.size() > kNamed ? ", ..." : ""));
    }
    // Without a readable record, play starts from a copy of the PlayerSecret in Pool, which Pool
    // makes by default when it has none.
    auto record = loaded ? std::make_shared<PlayerSecret>(std::move(loaded->record))
                         : std::make_shared<PlayerSecret>(*Pool::Get<PlayerSecret>());
    // Pool becomes an owner of the record, which keeps the raw pointer below valid after this
    // function returns.
    Pool::Set(record);
    m_PlayerSecret = record.get();

    // Stops at the top of int, where one more increment would be undefined behaviour.
    if (m_PlayerSecret->session < std::numeric_limits<int>::max()) ++m_PlayerSecret->session;
    Engine::Debug::Log(fmt::format("PlayerData session {}", m_PlayerSecret->session));
    // Compares the version stored with the record, so it has to run before lastVersion takes the
    // running version below.
    if (Services().DataNormal().HasKey(RESET_AB_TEST_KEY) &&
        m_PlayerSecret->lastVersion == RESET_VERSION) {
        Engine::Debug::LogError("Reset Data");
        m_PlayerSecret->ResetAllData();
    }
    m_PlayerSecret->lastVersion = Engine::Application::Version();
    Engine::Debug::Log("Application.version " + Engine::Application::Version());
}

// The next save would replace the stored entry: keep it as it is stored, for support.
void DataController::KeepStoredRecord(std::string_view problem) {
    // The entry is read through the plain service under its stored name, so the copy holds the
    // text exactly as stored, even when it cannot be decrypted.
    const auto* secure = dynamic_cast<const SecurePrefsModule*>(&Services().DataSecure());
    if (!secure) return;
    IDataService& plain = Services().DataNormal();
    const SecurityPrefs& prefs = secure->Security();
    const std::string entry = plain.GetString(prefs.EntryName(PLAYER_DATA_KEY), {});
    if (entry.empty()) return;
    const std::optional<std::string> decrypted = prefs.Decrypt(entry);
    if (decrypted && *decrypted == SecurityPrefs::MakeHash("")) return;  // stored empty on purpose
    const std::string key = RejectedRecords(plain, json_).Keep(entry, GetTime().UtcNow());
    Engine::Debug::LogWarning(
        fmt::format("DataController: the stored \"{}\" {}; the stored entry is kept under \"{}\"",
                    PLAYER_DATA_KEY, problem, key));
}

bool DataController::StartOver() {
    auto* file = dynamic_cast<Engine::SqliteStoredSettings*>(Engine::Application::Store());
    if (!file) {
        Engine::Debug::LogUserError("New game: the game is not kept in a file to copy aside");
        return false;
    }
    // Brings the store up to date first, so that the game copied aside includes the progress since
    // the last save.
    SaveData(false);
    const StartOverResult result = Varnel::StartOver(*file, Services().DataSecure());
    if (!result.error.empty()) {
        Engine::Debug::LogUserError("New game: " + result.error);
        return false;
    }
    Engine::Debug::LogWarning("New game: the old game is kept in " + result.aside.string());
    // Blocks every later SaveData, including the one at quit, which would write the old record
    // over the new game. Set only after success, so a failed attempt leaves saving on.
    m_GameData->isDebugReset = true;
    Engine::Application::Restart();
    return true;
}

// With isCheckTime, a save less than SAVE_GUARD_SECONDS after the last one is dropped, not
// postponed: the request flag is already cleared by then.
void DataController::SaveData(bool isCheckTime) {
    m_IsNeedSaveData = false;
    if (!m_PlayerSecret) return;  // asked before start-up loaded the record
    if (m_GameData->isDebugReset) return;
    const float now = RealNow();
    if (isCheckTime && now - lastFullAdsTime < SAVE_GUARD_SECONDS) return;
    lastFullAdsTime = now;
    playedAtSave_ = PlayedNow();
    // Stamped before SetObject, so the stored record carries the time of this very save.
    m_PlayerSecret->SaveLastPlayTime(GetTime().GetClock());
    Services().DataSecure().SetObject(PLAYER_DATA_KEY, *m_PlayerSecret);
    Services().SaveData();
}

void DataController::OnCheckOfflineIdle() {
    if (!m_PlayerSecret) return;
    const int goldPerMinute =
        offlineIdleHooks_.updateGoldPerMinute ? offlineIdleHooks_.updateGoldPerMinute() : 0;
    const Engine::Clock& clock = GetTime().GetClock();
    // Read before the SaveData call below, which can move the last play time to now and so erase
    // the absence.
    const int64_t away =
        WholeSecondsBetween(m_PlayerSecret->GetLastPlayDateTime(clock), DateTime::LocalNow(clock));
    // Clamped as int64 before the cast, so a very long absence cannot overflow int; a clock set
    // back gives a negative span, which becomes 1.
    const int elapsed = static_cast<int>(std::clamp<int64_t>(away, 1, OFFLINE_MAX_SECONDS));
    if (elapsed <= OFFLINE_MIN_SECONDS) return;
    SaveData(true);
    const OfflineIdleResult result{
        .elapsedSeconds = elapsed,
        .gold = OfflineGold(elapsed, goldPerMinute),
        .timeBarFill = static_cast<float>(elapsed) / static_cast<float>(OFFLINE_MAX_SECONDS),
        .isHaveOfflineProgress = m_GameData->isHaveOfflineProgress,
    };
    lastOfflineIdle_ = result;
    // The gold is not added to the record here; the hook receives the amount. Without a rate hook
    // the amount is 0, but the result is still handed on.
    if (offlineIdleHooks_.onGranted) offlineIdleHooks_.onGranted(result);
}

// Divides once, at the end, so part minutes count: at 70 percent, 100 seconds at 10 a minute give
// 70000 / 6000, cut to 11, where whole minutes would give 7. A negative rate pays 0.
int DataController::OfflineGold(int elapsedSeconds, int goldPerMinute) {
    // In integers: 0.7 of a float would pay 7139 for two hours at 85 a minute.
    const int64_t gold = int64_t{elapsedSeconds} * int64_t{goldPerMinute} * OFFLINE_GOLD_PERCENT /
                         (int64_t{60} * 100);
    return static_cast<int>(std::clamp<int64_t>(gold, 0, PlayerSecret::MAX_GOLD));
}

IStorageServices& DataController::Services() const {
    ENGINE_CHECK(services_, "DataController used before its BehaviourAwake found the services");
    return *services_;
}

float DataController::RealNow() const {
    return static_cast<float>(GetTime().RealtimeSinceStartup());
}

// Adds the stretch since the last resume to what was played before it: with 30 seconds played and
// a resume at 100, a clock of 105 gives 35.
float DataController::PlayedNow() const {
    return isPaused_ ? playedBeforePause_ : playedBeforePause_ + RealNow() - resumedAt_;
}

}  // namespace Varnel
