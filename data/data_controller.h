#pragma once
// DataController: loads the player's save record at start-up, saves it whole at fixed moments
// (at once and again at the end of the frame on "SAVE_DATA", every autosaveSeconds of unpaused
// real time, on pause, on quit, when offline gold is granted) with a 5-second guard for pause
// and offline saves, and computes offline gold on resume. A stored record that does not load
// whole is copied aside (RejectedRecords) before any save can replace it.
//
// It must awake after the services controller (its stores) and before every controller that
// reads the configuration or the save record.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "data/json_module.h"
#include "data/stored_keys.h"

namespace Engine {
class TemplateLibrary;
}

namespace Varnel {

class GameConfig;
class IStorageServices;

// What an offline check granted.
struct OfflineIdleResult {
    int elapsedSeconds = 0;              // 61..7200
    int gold = 0;                        // elapsed x gold per second x 0.7
    float timeBarFill = 0.0f;            // elapsed / 7200
    bool isHaveOfflineProgress = false;  // the battle should advance for the time away
};

// The later layers' part of the offline check; each may be empty.
struct OfflineIdleHooks {
    // Recomputes the idle income rates and returns the gold a minute of play pays.
    std::function<int()> updateGoldPerMinute;
    // Zooms the camera out, shows the offline-gold popup, and advances the battle when asked.
    std::function<void(const OfflineIdleResult&)> onGranted;
};

class DataController : public GameBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventPauseApp,
                       public IEventQuitApp {
public:
    static constexpr std::string_view PLAYER_DATA_KEY = StoredKeys::PLAYER_DATA_KEY;
    // Records of version 1.3.0 on a device that took part in this A/B test start over.
    static constexpr std::string_view RESET_AB_TEST_KEY = StoredKeys::RESET_AB_TEST_KEY;
    static constexpr std::string_view RESET_VERSION = "1.3.0";
    static constexpr float SAVE_GUARD_SECONDS = 5.0f;                        // real time
    static constexpr std::string_view AUTOSAVE_SETTING = "autosaveSeconds";  // build setting
    static constexpr float DEFAULT_AUTOSAVE_SECONDS = 30.0f;
    static constexpr int OFFLINE_MAX_SECONDS = 7200;
    static constexpr int OFFLINE_MIN_SECONDS = 60;  // this long or less away pays nothing
    static constexpr int OFFLINE_GOLD_PERCENT = 70;

    // The configuration to publish; when none is set before start-up, it is loaded from the
    // content folder.
    std::shared_ptr<GameConfig> m_GameConfig;
    // Where that load finds the templates the catalogues name; null: every catalogue template
    // stays null (the tables alone).
    const Engine::TemplateLibrary* templateLibrary = nullptr;

    DataController();
    // A clone (of a template) takes the configuration set before start-up, no loaded record.
    DataController(const DataController& other);
    ~DataController() override;

    void SetOfflineIdleHooks(OfflineIdleHooks hooks) { offlineIdleHooks_ = std::move(hooks); }
    // Seconds of unpaused real time between autosaves, 0 = off; before start-up. Unset, start-up
    // reads the build setting autosaveSeconds.
    void SetAutosaveSeconds(float seconds) { autosaveSeconds_ = seconds; }

    void LocateController() override;
    bool IsActive() override;
    void BehaviourAwake() override;  // publishes the configuration, loads the record
    void BehaviourStart() override;  // raises "NONE" once
    // Handles "SAVE_DATA" and "GamePlay.APPLY_AB_TEST".
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourPauseApp(bool pause) override;  // saves on pause, checks offline gold on resume
    void BehaviourQuitApp() override;             // saves, whenever the last save was
    void OnEndOfFrame() override;  // the save that "SAVE_DATA" asked for, and autosaves

    void LoadData();
    // Writes the record, unless a cheat reset is pending or, with isCheckTime, the last save
    // is less than SAVE_GUARD_SECONDS of real time ago.
    void SaveData(bool isCheckTime);
    // The player's new game: this game saved and its file copied aside, the save record emptied,
    // no save after it, and the game started again (Application::Restart). False, with the
    // reason logged and the game going on, when the file cannot be copied or saved.
    bool StartOver();
    void OnCheckOfflineIdle();

    // The last grant of offline gold in this run, if any.
    const std::optional<OfflineIdleResult>& LastOfflineIdle() const { return lastOfflineIdle_; }

    // The paid rate x the time away x 70 %, in whole gold, truncated; kept inside 0..int max.
    static int OfflineGold(int elapsedSeconds, int goldPerMinute);

private:
    IStorageServices& Services() const;
    float RealNow() const;
    float PlayedNow() const;  // unpaused real seconds since start-up
    void ReadAutosaveSetting();
    // Copies the stored entry aside for support; `problem` says why in the log line.
    void KeepStoredRecord(std::string_view problem);

    Varnel::Game* m_GameData = nullptr;
    PlayerSecret* m_PlayerSecret = nullptr;
    bool m_IsNeedSaveData = false;
    float lastFullAdsTime = -1.0f;          // real seconds since start of the last save
    std::optional<float> autosaveSeconds_;  // 0 = off
    bool isPaused_ = false;
    float playedBeforePause_ = 0.0f;        // unpaused real seconds up to the last pause
    float resumedAt_ = 0.0f;                // real seconds since start of the last resume
    float playedAtSave_ = 0.0f;             // PlayedNow() at the last save
    IStorageServices* services_ = nullptr;  // lives as long as the scene
    JsonModule json_;
    OfflineIdleHooks offlineIdleHooks_;
    std::optional<OfflineIdleResult> lastOfflineIdle_;
};

}  // namespace Varnel
