#pragma once
// The CSV pages that settings/game_config.json names, each with the asset and field it fills,
// its row class and the spreadsheet page it is imported from.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Varnel {

enum class TableKind {
    Unit,            // UnitConfig: the three lists of a balance variant
    CoinDrop,        // UnitCoinDropConfig::Param
    IdleGold,        // OnlineGoldConfig
    LevelOffset,     // EnemyBuildingLevelOffset
    ProgressReward,  // ProgressRewardConfig, V1 to V3
    Barrack,         // BarrackLevel
    AllyCoinVaro,    // AllyCoinVaro
};

struct ContentTable {
    std::string file;       // below the content folder, as the settings name it
    std::string assetName;  // as the import's change count names it
    std::string field;      // the asset's field the page fills
    TableKind kind = TableKind::Unit;
    std::string sheetUrl;  // the spreadsheet page stored for it; empty when none
};

// Every page the settings name, in their order; entries of a form the content loader would
// reject are left out (the loader reports them).
std::vector<ContentTable> ListContentTables(const nlohmann::json& settings);

// The page named `file` (compared as a normalised relative path) in the settings of
// `contentDir`; nullopt with `error` set when the settings cannot be read or name no such page.
std::optional<ContentTable> FindContentTable(const std::filesystem::path& contentDir,
                                             std::string_view file, std::string& error);

}  // namespace Varnel
