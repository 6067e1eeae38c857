/*
 * Lists the CSV pages that the settings JSON names, each with the asset and field it fills, its
 * kind and its sheet address, and finds one of them by file name. ListContentTables walks the
 * settings in a fixed order and skips malformed entries without reporting them. FindContentTable
 * reads the settings from disk, builds that list and searches it.
 */
#include "config/content_tables.h"

#include <fmt/format.h>

#include "engine/file_read.h"
#include "engine/json_read.h"

namespace Varnel {
namespace {

using Json = nlohmann::json;

// Gives an empty string for a value that is no object, a missing key or a value that is no string,
// so callers can pass any JSON without checking it first.
std::string Text(const Json& object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// An empty file name is how a missing or malformed entry arrives from Text, so dropping it here
// filters them out.
void AddIfNamed(std::vector<ContentTable>& tables, ContentTable table) {
    if (!table.file.empty()) tables.push_back(std::move(table));
}

void AddBalance(std::vector<ContentTable>& tables, const Json& entry) {
    const std::string name = Text(entry, "name");
    // Calling value on JSON that is no object throws, hence the test; the null used instead makes
    // the Text calls below return empty strings.
    const Json urls = entry.is_object() ? entry.value("balanceSheetUrl", Json::object()) : Json();
    // Each pair joins the field that names the page with the differently spelled key of its
    // address in balanceSheetUrl.
    const std::pair<std::string_view, std::string_view> lists[] = {
        {"allyUnitConfig", "allyConfig"},
        {"enemyUnitConfig", "enemyConfig"},
        {"enemyUnitConfigStage1", "enemyConfigStage1"}};
    for (const auto& [field, urlKey] : lists)
        AddIfNamed(tables, {Text(entry, field), name, std::string(field), TableKind::Unit,
                            Text(urls, urlKey)});
}

}  // namespace

std::vector<ContentTable> ListContentTables(const Json& settings) {
    std::vector<ContentTable> tables;
    if (!settings.is_object()) return tables;
    // Returns the array by value, with an empty one for a missing or wrongly typed key, so the
    // loops below need no checks of their own.
    const auto list = [&settings](std::string_view key) {
        const auto found = settings.find(key);
        return found != settings.end() && found->is_array() ? *found : Json::array();
    };
    AddIfNamed(tables, {Text(settings, "listDefaultConfig"), "GameConfig", "listDefaultConfig",
                        TableKind::IdleGold, ""});
    AddIfNamed(tables, {Text(settings, "progressRewardConfig"), "GameConfig",
                        "progressRewardConfig", TableKind::ProgressReward, ""});
    for (const Json& entry : list("listBalanceConfig")) AddBalance(tables, entry);
    for (const char* key : {"listEnemyDropCoinConfig", "listAllyDropCoinConfig"})
        for (const Json& entry : list(key))
            AddIfNamed(tables, {Text(entry, "listData"), Text(entry, "name"), "listData",
                                TableKind::CoinDrop, Text(entry, "googleSheetUrl")});
    AddIfNamed(tables, {Text(settings, "listEnemyBuildingOffsetConfig"), "GameConfig",
                        "listEnemyBuildingOffsetConfig", TableKind::LevelOffset, ""});
    // The unit kind is copied as text and not checked against the known kinds.
    for (const Json& entry : list("listBarrackConfig"))
        AddIfNamed(tables, {Text(entry, "table"), "BarrackConfig " + Text(entry, "unitType"),
                            "table", TableKind::Barrack, ""});
    AddIfNamed(tables, {Text(settings, "listAllyCoinVaro"), "GameConfig", "listAllyCoinVaro",
                        TableKind::AllyCoinVaro, ""});
    return tables;
}

std::optional<ContentTable> FindContentTable(const std::filesystem::path& contentDir,
                                             std::string_view file, std::string& error) {
    constexpr std::string_view kSettings = "settings/game_config.json";
    const Engine::FileReadResult read = Engine::ReadWholeFile(contentDir / kSettings);
    // A failed read gets a default result, so settings can be bound either way and one test covers
    // a failed read, a failed parse and a root that is no object.
    const Engine::JsonReadResult parsed =
        read.Ok() ? Engine::ParseJson(read.text) : Engine::JsonReadResult{};
    const Json& settings = parsed.document;
    if (!read.Ok() || !parsed.Ok() || !settings.is_object()) {
        error =
            fmt::format("{} cannot be read as a JSON object", (contentDir / kSettings).string());
        return std::nullopt;
    }
    // Normalising both names lets "tables/./a.csv" find "tables/a.csv".
    const std::filesystem::path wanted = std::filesystem::path(file).lexically_normal();
    // The first match wins if two entries name the same page. It is returned as a copy, since the
    // list ends with the loop.
    for (ContentTable& table : ListContentTables(settings))
        if (std::filesystem::path(table.file).lexically_normal() == wanted) return table;
    error = fmt::format("{} names no table \"{}\" (give the page as it names it, such as {})",
                        kSettings, file, "tables/balance1_ally.csv");
    return std::nullopt;
}

}  // namespace Varnel
