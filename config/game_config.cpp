/*
 * Selects the active variants of the economy settings, answers lookups by unit kind and takes over
 * loaded catalogues. The setters turn a version number into a list entry: gold and building
 * offsets are copied out, while balance and coin drops are kept as pointers into their lists. The
 * barrack and image maps are built on demand, but the coin rules can be found only once OnInit has
 * filled their map. The GameBehaviour accessors at the end fetch the pooled GameConfig and pass on
 * its catalogue pointers.
 */
#include "config/game_config.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "core/game_behaviour.h"
#include "core/pool.h"
#include "engine/check.h"
#include "engine/log.h"

namespace Varnel {
namespace {

// Index of 1-based `version` in a list of `count` entries; nullopt for an empty list.
std::optional<size_t> VariantIndex(int version, size_t count) {
    // An empty list has to leave here: last would be -1, and std::clamp requires a lower bound no
    // greater than the upper one.
    if (count == 0) return std::nullopt;
    const long last = static_cast<long>(count) - 1;
    // With 3 entries last is 2: version 0 becomes -1 and is raised to 0, version 2 gives 1, and
    // version 9 becomes 8 and is lowered to 2.
    return static_cast<size_t>(std::clamp(static_cast<long>(version) - 1, 0L, last));
}

void LogEmpty(std::string_view assetName, std::string_view listName) {
    Engine::Debug::LogError(fmt::format("{}: {} is empty, variant unchanged", assetName, listName));
}

}  // namespace

void GameConfig::SetGoldOnlineConfig(int defautConfig) {
    const auto index = VariantIndex(defautConfig, listDefaultConfig.size());
    if (!index) return LogEmpty(name, "listDefaultConfig");
    // Being a copy, the active settings do not follow later edits of the list entry until this
    // setter runs again.
    goldOnlineConfig = listDefaultConfig[*index];
}

void GameConfig::SetEnemyBuildingOffsetConfig(int defautConfig) {
    const auto index = VariantIndex(defautConfig, listEnemyBuildingOffsetConfig.size());
    if (!index) return LogEmpty(name, "listEnemyBuildingOffsetConfig");
    enemyBuildingOffset = listEnemyBuildingOffsetConfig[*index];
}

void GameConfig::SetBalanceConfig(int balanceVersion) {
    const auto index = VariantIndex(balanceVersion, listBalanceConfig.size());
    if (!index) return LogEmpty(name, "listBalanceConfig");
    BalanceConfig = &listBalanceConfig[*index];
}

void GameConfig::SetDropCoinConfig(int enemyDropCoin, int allyDropCoint) {
    // The two choices are independent: an empty enemy list is logged and the ally variant is still
    // applied.
    if (const auto index = VariantIndex(enemyDropCoin, listEnemyDropCoinConfig.size()))
        enemyCoinDropConfig = &listEnemyDropCoinConfig[*index];
    else
        LogEmpty(name, "listEnemyDropCoinConfig");
    if (const auto index = VariantIndex(allyDropCoint, listAllyDropCoinConfig.size()))
        allyDropCoinConfig = &listAllyDropCoinConfig[*index];
    else
        LogEmpty(name, "listAllyDropCoinConfig");
}

// The result refers to a member of this object, so it must not be used after the config is gone.
const ProgressRewardConfig& GameConfig::progressRewardConfig(int progressRewardVer) const {
    switch (progressRewardVer) {
        case 2:
            return progressRewardConfigV2;
        case 3:
            return progressRewardConfigV3;
        default:
            return progressRewardConfigV1;
    }
}

const UnitConfig* GameConfig::GetUnitConfig(UnitType type, bool isAlly, bool isUnitOnBuilding,
                                            int playerLevel) const {
    // The pointer starts out null, so a lookup before a variant is chosen ends here instead of
    // dereferencing it.
    if (!BalanceConfig) {
        Engine::Debug::LogError(fmt::format("{}: no active BalanceConfig", name));
        return nullptr;
    }
    return BalanceConfig->GetUnitConfig(type, isAlly, isUnitOnBuilding, playerLevel);
}

const std::map<UnitType, BarrackConfig>& GameConfig::DictBarrack() const {
    return SingleCreateIfNotExist<std::map<UnitType, BarrackConfig>>("DictBarrack", [this] {
        // The map holds copies of the tables, and emplace leaves an existing key alone, so the
        // first table of a kind stays.
        std::map<UnitType, BarrackConfig> dict;
        for (const BarrackConfig& barrack : listBarrackConfig)
            if (!dict.emplace(barrack.unitType, barrack).second)
                LogDuplicate("listBarrackConfig", barrack.unitType);
        return dict;
    });
}

const BarrackConfig* GameConfig::GetBarrackConfig(UnitType type) const {
    const auto& dict = DictBarrack();
    if (const auto found = dict.find(type); found != dict.end()) return &found->second;
    Engine::Debug::LogError(fmt::format("{}: no BarrackConfig for {}", name, EnumName(type)));
    return nullptr;
}

const std::map<UnitType, UnitImageConfig*>& GameConfig::DictUnitImage() const {
    return SingleCreateIfNotExist<std::map<UnitType, UnitImageConfig*>>("DictUnitImage", [this] {
        // Null entries are skipped before their unitType is read; the map shares the image objects
        // with the list and owns none.
        std::map<UnitType, UnitImageConfig*> dict;
        for (UnitImageConfig* image : listUnitImageConfig)
            if (image && !dict.emplace(image->unitType, image).second)
                LogDuplicate("listUnitImageConfig", image->unitType);
        return dict;
    });
}

void GameConfig::AdoptCatalogues(std::unique_ptr<ContentCatalogues> loaded) {
    ENGINE_CHECK(loaded != nullptr, "GameConfig::AdoptCatalogues: pass the loaded catalogues");
    // This assignment destroys any catalogues adopted earlier, so the pointers into them go stale
    // and each one is set again below.
    catalogues_ = std::move(loaded);
    templateConfig = &catalogues_->templateConfig;
    colorConfig = &catalogues_->colorConfig;
    allyTemplate = &catalogues_->allyTemplate;
    enemyTemplate = &catalogues_->enemyTemplate;
    listUnitImageConfig.clear();
    for (UnitImageConfig& image : catalogues_->unitImages) listUnitImageConfig.push_back(&image);
    // A map built earlier may still point at images of the previous catalogues; clearing it makes
    // DictUnitImage build from the new list.
    SingleClear("DictUnitImage");
}

void GameConfig::OnInit() {
    // Without clearing, a second call would report the old rules as duplicates and keep them over
    // changed ones.
    m_DictAllyCoinVaro.clear();
    for (const AllyCoinVaro& rule : listAllyCoinVaro)
        if (!m_DictAllyCoinVaro.emplace(rule.type, rule).second)
            LogDuplicate("listAllyCoinVaro", rule.type);
}

const AllyCoinVaro* GameConfig::GetRatioLevel(UnitType type) const {
    if (const auto found = m_DictAllyCoinVaro.find(type); found != m_DictAllyCoinVaro.end())
        return &found->second;
    Engine::Debug::LogError(fmt::format("{}: no AllyCoinVaro for {}", name, EnumName(type)));
    return nullptr;
}

int GameConfig::GetAllyCoinVaroValue(UnitType type, int level) const {
    const AllyCoinVaro* rule = GetRatioLevel(type);
    if (!rule) return 0;
    // Catches a ratio of 0, which would divide by zero below; dividing by 1 leaves the level
    // whole.
    if (rule->ratioLevel < 1) {
        Engine::Debug::LogError(fmt::format("{}: AllyCoinVaro of {} has ratioLevel {}, taken as 1",
                                            name, EnumName(type), rule->ratioLevel));
        return rule->baseCoin + level;
    }
    // Integer division drops the remainder: baseCoin 10, ratioLevel 3 and level 7 give 10 + 2 =
    // 12.
    return rule->baseCoin + level / rule->ratioLevel;
}

void GameConfig::LogDuplicate(std::string_view listName, UnitType type) const {
    Engine::Debug::LogError(
        fmt::format("{}: duplicate unitType {} in {}, first kept", name, EnumName(type), listName));
}

// The accessors below dereference this result, so the pool must be able to supply a GameConfig
// before they are called.
GameConfig* GameBehaviour::Config() const {
    return Pool::Get<GameConfig>();
}
TemplateConfig* GameBehaviour::Template() const {
    return Config()->templateConfig;
}
UnitTemplateConfig* GameBehaviour::AllyTemplate() const {
    return Config()->allyTemplate;
}
UnitTemplateConfig* GameBehaviour::EnemyTemplate() const {
    return Config()->enemyTemplate;
}
Varnel::ColorConfig* GameBehaviour::ColorConfig() const {
    return Config()->colorConfig;
}

}  // namespace Varnel
