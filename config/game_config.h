#pragma once
// The game's one configuration asset: the economy settings, their variants, the camera frames
// and the references to the balance, barrack and coin-drop tables and the catalogues.
//
// The active-variant fields point into the variant lists: set the lists first, then choose with
// the setters, and do not resize a list afterwards.

#include <map>
#include <memory>
#include <vector>

#include "config/ally_coin_varo.h"
#include "config/balance_config.h"
#include "config/barrack_config.h"
#include "config/base_config.h"
#include "config/camera_data.h"
#include "config/content_catalogues.h"
#include "config/enemy_building_level_offset.h"
#include "config/online_gold_config.h"
#include "config/progress_reward_config.h"
#include "config/unit_coin_drop_config.h"
#include "core/game_types.h"

namespace Varnel {

class GameConfig : public BaseConfig {
public:
    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;  // the active variants point into this object's lists
    GameConfig& operator=(const GameConfig&) = delete;
    GameConfig(GameConfig&&) = default;
    GameConfig& operator=(GameConfig&&) = default;

    std::vector<OnlineGoldConfig> listDefaultConfig;  // idle-gold variant v is entry v - 1
    OnlineGoldConfig goldOnlineConfig;                // the active one, a copy
    ProgressRewardConfig progressRewardConfigV1;
    ProgressRewardConfig progressRewardConfigV2;
    ProgressRewardConfig progressRewardConfigV3;
    TemplateConfig* templateConfig = nullptr;  // catalogues, not owned
    Varnel::ColorConfig* colorConfig = nullptr;
    UnitTemplateConfig* allyTemplate = nullptr;
    UnitTemplateConfig* enemyTemplate = nullptr;
    std::vector<Varnel::BalanceConfig> listBalanceConfig;
    const Varnel::BalanceConfig* BalanceConfig = nullptr;  // the active one, in listBalanceConfig
    std::vector<UnitCoinDropConfig> listEnemyDropCoinConfig;
    const UnitCoinDropConfig* enemyCoinDropConfig = nullptr;  // in listEnemyDropCoinConfig
    std::vector<UnitCoinDropConfig> listAllyDropCoinConfig;
    const UnitCoinDropConfig* allyDropCoinConfig = nullptr;  // in listAllyDropCoinConfig
    std::vector<Varnel::EnemyBuildingLevelOffset> listEnemyBuildingOffsetConfig;
    Varnel::EnemyBuildingLevelOffset enemyBuildingOffset;  // the active one, a copy
    std::vector<CameraData> listCameraData;                // per stage template
    std::vector<BarrackConfig> listBarrackConfig;          // one per soldier kind
    std::vector<UnitImageConfig*> listUnitImageConfig;     // not owned
    std::vector<AllyCoinVaro> listAllyCoinVaro;

    // [SECTION] Variants. Each takes a 1-based version and clamps it into its list, so 0 takes
    // the first entry and a version beyond the list the last. An empty list is bad content: it
    // logs an error and leaves the active variant as it was.
    void SetGoldOnlineConfig(int defautConfig);
    void SetEnemyBuildingOffsetConfig(int defautConfig);
    void SetBalanceConfig(int balanceVersion);
    void SetDropCoinConfig(int enemyDropCoin, int allyDropCoint);
    // V1, V2 or V3 for versions 1, 2, 3; V1 for any other.
    const ProgressRewardConfig& progressRewardConfig(int progressRewardVer) const;

    // [SECTION] Lookups
    // The active balance variant's row; null (logged) without an active variant or a row.
    const UnitConfig* GetUnitConfig(UnitType type, bool isAlly, bool isUnitOnBuilding,
                                    int playerLevel) const;
    // listBarrackConfig by kind, built on first use; a second table of one kind logs an error.
    const std::map<UnitType, BarrackConfig>& DictBarrack() const;
    const BarrackConfig* GetBarrackConfig(UnitType type) const;  // null (logged) when missing

    // listUnitImageConfig by kind, built on first use; a second entry of one kind logs an
    // error and the first wins.
    const std::map<UnitType, UnitImageConfig*>& DictUnitImage() const;

    // Takes ownership of catalogues read from content and points templateConfig, colorConfig,
    // allyTemplate, enemyTemplate and listUnitImageConfig at them.
    void AdoptCatalogues(std::unique_ptr<ContentCatalogues> loaded);

    // Rebuilds the coin rule per kind from listAllyCoinVaro; a second rule of one kind logs an
    // error and the first wins.
    void OnInit();
    const AllyCoinVaro* GetRatioLevel(UnitType type) const;  // null (logged) when missing
    // baseCoin + level / ratioLevel; a missing rule gives 0 and a ratio below 1 counts as 1,
    // both logged.
    int GetAllyCoinVaroValue(UnitType type, int level) const;

private:
    void LogDuplicate(std::string_view listName, UnitType type) const;

    std::map<UnitType, AllyCoinVaro> m_DictAllyCoinVaro;
    std::unique_ptr<ContentCatalogues> catalogues_;  // what the catalogue pointers point at
};

}  // namespace Varnel
