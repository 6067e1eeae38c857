/*
 * Builds a GameConfig from the content folder and gathers faults on the way, so that one run can
 * report many problems instead of stopping at the first. Run opens the settings JSON, then one
 * method per section reads its part; where a section names a CSV page, Table turns that page into
 * typed rows, which the section stores and checks. Faulty rows are often kept, so the error list,
 * not the config, tells whether the content is good. The settings must be open before any section
 * runs, the cameras must be loaded before the catalogues because their counts are compared, and
 * variants are selected last.
 */
#include "config/content_loader.h"

#include <array>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "config/barrack_level.h"
#include "config/catalogue_loader.h"
#include "config/google_sheet_utility.h"
#include "config/settings_file.h"
#include "engine/file_read.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace Varnel {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using VarnelModules::CsvTable;

constexpr std::string_view kSettingsFile = "settings/game_config.json";
// The limit holds per file name, not for the whole load: a page with 25 faults gives 20 lines and
// one more saying that 5 were not shown.
constexpr size_t kFaultsShownPerPage = 20;

// Serves a single load: Run moves the error list out at its end and the fault counts are never
// reset, so another load needs a new object.
class Loader {
public:
    // Both pointers may be null and are only borrowed: the library, the page and the text the page
    // views must stay alive until Run returns.
    Loader(fs::path contentDir, const Engine::TemplateLibrary* templates, const ContentPage* page)
        : dir_(std::move(contentDir)), templates_(templates), page_(page) {}

    ContentLoadResult Run();

private:
    // A page of many faulty rows would give a line for each: past a few, they are only counted.
    void Fail(std::string_view file, std::string_view key, std::string_view what) {
        // The count rises before it is compared, so fault 20 is the last one written and fault 21
        // the first that is only counted.
        if (++faultsPerPage_[std::string(file)] <= kFaultsShownPerPage)
            ReportContentError(errors_, file, key, what);
    }
    void ReportUnshownFaults();
    // Member, String and Number may be called only once Run has filled settings_. The path tells
    // where the object sits, such as "listBalanceConfig[0]", and is empty for the root. What the
    // settings file itself reports does not pass through Fail and so is not counted per page.
    const Json* Member(const Json& object, std::string_view key, std::string_view path) {
        return settings_->Member(object, key, path);
    }
    std::optional<std::string> String(const Json& object, std::string_view key,
                                      std::string_view path) {
        return settings_->String(object, key, path);
    }
    std::optional<float> Number(const Json& object, std::string_view key, std::string_view path) {
        return settings_->Number(object, key, path);
    }
    bool IsPage(std::string_view file) const;  // the page given stands in for this file
    // The full text of a page, or nullopt once the failure has been reported, so callers need not
    // report it again.
    std::optional<std::string> ReadPage(const std::string& file);

    template <class Row>
    std::vector<Row> Table(const std::string& file);
    template <class Row>
    std::vector<Row> TableAt(const Json& object, std::string_view key, const std::string& path) {
        const auto file = String(object, key, path);
        return file ? Table<Row>(*file) : std::vector<Row>{};
    }

    void LoadBalance(const Json& settings, GameConfig& config);
    void CheckUnitRows(const std::string& file, const std::vector<UnitConfig>& rows, bool isEnemy);
    void LoadCoinDrops(const Json& settings, std::string_view key,
                       std::vector<UnitCoinDropConfig>& list);
    void LoadOffsets(const Json& settings, GameConfig& config);
    void LoadProgressRewards(const Json& settings, GameConfig& config);
    void LoadCameras(const Json& settings, GameConfig& config);
    void LoadBarracks(const Json& settings, GameConfig& config);
    void LoadCoinRules(const Json& settings, GameConfig& config);
    void LoadIdleGold(const Json& settings, GameConfig& config);
    void LoadCatalogueFiles(GameConfig& config);

    fs::path dir_;
    const Engine::TemplateLibrary* templates_;
    const ContentPage* page_;
    std::vector<std::string> errors_;
    // Keyed by the file name as given to Fail; the map's order makes the closing summary lines
    // come out sorted by name.
    std::map<std::string, size_t, std::less<>> faultsPerPage_;
    // Empty until Run knows whether the settings come from disk or from the given page. It is
    // handed errors_ on construction and is declared after it, so it is destroyed first.
    std::optional<SettingsFile> settings_;
};

// Writes straight to the error list: through Fail, the summary would count as one more fault of a
// file already past the limit and would never be shown.
void Loader::ReportUnshownFaults() {
    for (const auto& [file, count] : faultsPerPage_)
        if (count > kFaultsShownPerPage)
            ReportContentError(errors_, file, "faults",
                               fmt::format("{} more not shown", count - kFaultsShownPerPage));
}

// Both names are normalised as text, without touching the disk, so "tables/./a.csv" matches
// "tables/a.csv". Without a page no file matches.
bool Loader::IsPage(std::string_view file) const {
    return page_ && fs::path(file).lexically_normal() == page_->file.lexically_normal();
}

std::optional<std::string> Loader::ReadPage(const std::string& file) {
    // Tested before the disk is read, so a page can be checked while its file is absent or still
    // holds the old content.
    if (IsPage(file)) return std::string(page_->text);
    Engine::FileReadResult read = Engine::ReadWholeFile(dir_ / file);
    if (!read.Ok()) {
        Fail(file, "file", read.error);
        return std::nullopt;
    }
    // The text is a member of a local, not a local itself, so without the move it would be copied.
    return std::move(read.text);
}

// Goes from text to cells to typed rows. A failure at any stage gives one fault and an empty list,
// so callers carry on without rows; their own checks on row counts may then add further faults for
// the same page.
template <class Row>
std::vector<Row> Loader::Table(const std::string& file) {
    const auto text = ReadPage(file);
    if (!text) return {};
    VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(*text);
    if (!csv.error.empty()) {
        Fail(file, "csv", csv.error);
        return {};
    }
    auto conversion = VarnelModules::GoogleSheetUtility::ConvertTable<Row>(csv.rows);
    if (!conversion.error.empty()) {
        Fail(file, "cell", conversion.error);
        return {};
    }
    const auto headers = VarnelModules::GoogleSheetUtility::MatchHeaders<Row>(csv.rows[0]);
    // A missing column is reported but does not discard the page: the rows converted above are
    // still returned.
    for (std::string_view field : headers.missingFields)
        Fail(file, field, "no column of the page names this field");
    if (conversion.rows.empty()) Fail(file, "rows", "the page has no rows");
    return std::move(conversion.rows);
}

// [SECTION] Balance
void Loader::CheckUnitRows(const std::string& file, const std::vector<UnitConfig>& rows,
                           bool isEnemy) {
    // Field rows and structure rows are counted apart, because an enemy kind needs one of each
    // while an ally kind needs only a field row. The counts are judged after the loop, which finds
    // missing and repeated rows alike.
    std::map<UnitType, int> fieldRows;
    std::map<UnitType, int> buildingRows;
    int structureRows = 0;
    for (const UnitConfig& row : rows) {
        const std::string key = fmt::format("unitType {}", EnumName(row.unitType));
        if (row.unitType == UnitType::None) {
            // The one row without a kind that an enemy page must hold. Only its hit points are
            // checked; the continue below skips the attack and speed rules and keeps None out of
            // the counts per kind.
            if (isEnemy && row.buildingType == EnemyBuildingType::All) {
                ++structureRows;
                if (row.hitPoint <= 0) Fail(file, "structure row", "hitPoint must be above 0");
            } else {
                Fail(file, key, "a soldier row needs a unit kind");
            }
            continue;
        }
        const bool onBuilding = row.buildingType != EnemyBuildingType::None;
        if (!isEnemy && onBuilding)
            Fail(file, key, "ally rows stand in the field (buildingType None)");
        // A row is counted even if it was just reported. An ally row on a building lands in
        // buildingRows, which is not examined for allies, so a kind with no other row also gets a
        // "0 field rows" fault.
        ++(onBuilding ? buildingRows : fieldRows)[row.unitType];
        if (row.hitPoint <= 0) Fail(file, key, "hitPoint must be above 0");
        if (row.cooldownAttack <= 0.0f) Fail(file, key, "cooldownAttack must be above 0");
        if (row.attackRange <= 0.0f) Fail(file, key, "attackRange must be above 0");
        // Soldiers on structures are exempt, so a moveSpeed of 0 is accepted for them.
        if (!onBuilding && row.moveSpeed <= 0.0f) Fail(file, key, "moveSpeed must be above 0");
    }
    for (UnitType type : kAllUnitTypes) {
        const std::string key = fmt::format("unitType {}", EnumName(type));
        // Indexing the map yields 0 for a kind that no row named, so an absent kind (0) and a
        // doubled one (2) fail the same test.
        if (fieldRows[type] != 1)
            Fail(file, key, fmt::format("{} field rows, needs exactly 1", fieldRows[type]));
        if (isEnemy && buildingRows[type] != 1)
            Fail(file, key,
                 fmt::format("{} rows on structures, needs exactly 1", buildingRows[type]));
    }
    if (isEnemy && structureRows != 1)
        Fail(file, "structure row",
             fmt::format("{} rows with unitType None and buildingType All, needs exactly 1",
                         structureRows));
}

// An entry is appended even when its pages fail to load, so positions in the list stay those of
// the settings and a bad first variant does not turn the second into variant 1.
void Loader::LoadBalance(const Json& settings, GameConfig& config) {
    const Json* list = Member(settings, "listBalanceConfig", "");
    if (!list) return;
    if (!list->is_array() || list->empty()) {
        Fail(kSettingsFile, "listBalanceConfig", "needs a list of balance variants");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string path = fmt::format("listBalanceConfig[{}]", i);
        BalanceConfig balance;
        balance.name = String(entry, "name", path).value_or(path);
        const auto ally = String(entry, "allyUnitConfig", path);
        const auto enemy = String(entry, "enemyUnitConfig", path);
        const auto stage1 = String(entry, "enemyUnitConfigStage1", path);
        // The assignment inside the argument stores the rows in the variant first, and the check
        // then reads that stored list. The rows therefore stay, whatever the check finds.
        if (ally) CheckUnitRows(*ally, balance.allyUnitConfig = Table<UnitConfig>(*ally), false);
        if (enemy) CheckUnitRows(*enemy, balance.enemyUnitConfig = Table<UnitConfig>(*enemy), true);
        // Held to the full enemy rules: this page must list all kinds and the structure row
        // itself, not just the rows that differ from the enemy page.
        if (stage1)
            CheckUnitRows(*stage1, balance.enemyUnitConfigStage1 = Table<UnitConfig>(*stage1),
                          true);
        // The addresses are only stored here; loading fetches nothing from them.
        if (const Json* urls = Member(entry, "balanceSheetUrl", path)) {
            const std::string urlPath = path + ".balanceSheetUrl";
            balance.balanceSheetUrl.allyConfig = String(*urls, "allyConfig", urlPath).value_or("");
            balance.balanceSheetUrl.enemyConfig =
                String(*urls, "enemyConfig", urlPath).value_or("");
            balance.balanceSheetUrl.enemyConfigStage1 =
                String(*urls, "enemyConfigStage1", urlPath).value_or("");
        }
        config.listBalanceConfig.push_back(std::move(balance));
    }
}

// [SECTION] Coin drops
void Loader::LoadCoinDrops(const Json& settings, std::string_view key,
                           std::vector<UnitCoinDropConfig>& list) {
    // Shared by the enemy and the ally list: key is both the settings member to read and the start
    // of the paths in messages, such as "listAllyDropCoinConfig[1]".
    const Json* entries = Member(settings, key, "");
    if (!entries) return;
    if (!entries->is_array() || entries->empty()) {
        Fail(kSettingsFile, key, "needs a list of coin-drop variants");
        return;
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        const std::string path = fmt::format("{}[{}]", key, i);
        UnitCoinDropConfig table;
        table.name = String((*entries)[i], "name", path).value_or(path);
        table.googleSheetUrl = String((*entries)[i], "googleSheetUrl", path).value_or("");
        if (const auto file = String((*entries)[i], "listData", path)) {
            table.listData = Table<UnitCoinDropConfig::Param>(*file);
            for (const auto& row : table.listData) {
                const std::string rowKey =
                    fmt::format("{} {}", EnumName(row.unitTeam), EnumName(row.buildingType));
                if (row.coinNumber < 1) Fail(*file, rowKey, "coinNumber must be at least 1");
                // The value is a fraction despite its name: 0.25 passes and 25 is a fault. Both
                // ends, 0 and 1, are allowed.
                if (row.coinPercentage < 0.0f || row.coinPercentage > 1.0f)
                    Fail(*file, rowKey, "coinPercentage must lie in 0..1");
                if (row.coinValue < 0.0f) Fail(*file, rowKey, "coinValue must not be negative");
            }
        }
        list.push_back(std::move(table));
    }
}

// [SECTION] Economy settings
void Loader::LoadIdleGold(const Json& settings, GameConfig& config) {
    const auto file = String(settings, "listDefaultConfig", "");
    if (!file) return;
    config.listDefaultConfig = Table<OnlineGoldConfig>(*file);
    for (size_t i = 0; i < config.listDefaultConfig.size(); ++i) {
        const OnlineGoldConfig& row = config.listDefaultConfig[i];
        // Variants are numbered from 1, so row 0 is reported as variant 1, the number Run selects.
        const std::string key = fmt::format("variant {}", i + 1);
        if (row.gold < 0 || row.goldIdleOnline < 0 || row.minFreeGoldRV < 0 ||
            row.ratioGoldRV < 0 || row.goldDestroyEnemyBarrack < 0 ||
            row.goldDestroyEnemyTower < 0 || row.goldDestroyEnemyGate < 0)
            Fail(*file, key, "gold values must not be negative");
    }
}

void Loader::LoadOffsets(const Json& settings, GameConfig& config) {
    const auto file = String(settings, "listEnemyBuildingOffsetConfig", "");
    if (!file) return;
    config.listEnemyBuildingOffsetConfig = Table<EnemyBuildingLevelOffset>(*file);
    for (size_t i = 0; i < config.listEnemyBuildingOffsetConfig.size(); ++i) {
        const EnemyBuildingLevelOffset& row = config.listEnemyBuildingOffsetConfig[i];
        const std::string key = fmt::format("variant {}", i + 1);
        // Short stages have up to 5 milestones; long ones read entries 0..2 of the second list.
        if (row.listEnemyBuildingLevelOffset1.size() < 5)
            Fail(*file, key, "listEnemyBuildingLevelOffset1 needs 5 entries");
        // Both length checks set a minimum only, so a second list of 4 entries passes. A row that
        // is too short is reported and still kept.
        if (row.listEnemyBuildingLevelOffset2.size() < 3)
            Fail(*file, key, "listEnemyBuildingLevelOffset2 needs 3 entries");
    }
}

void Loader::LoadProgressRewards(const Json& settings, GameConfig& config) {
    const auto file = String(settings, "progressRewardConfig", "");
    if (!file) return;
    std::vector<ProgressRewardConfig> rows = Table<ProgressRewardConfig>(*file);
    // Too many rows are a fault, yet the first three are still used. With fewer than three, none
    // is applied and all three configs keep their defaults.
    if (rows.size() != 3) {
        Fail(*file, "rows", fmt::format("{} rows, needs 3 (V1, V2, V3)", rows.size()));
        if (rows.size() < 3) return;
    }
    const std::array<ProgressRewardConfig*, 3> targets = {&config.progressRewardConfigV1,
                                                          &config.progressRewardConfigV2,
                                                          &config.progressRewardConfigV3};
    for (size_t i = 0; i < targets.size(); ++i) {
        ProgressRewardConfig& target = *targets[i];
        target = rows[i];
        // Set after the copy, which would otherwise overwrite it with the row's own name.
        target.name = fmt::format("ProgressRewardConfigV{}", i + 1);
        const std::string key = fmt::format("V{}", i + 1);
        // Has to run before the checks below, since they look at the AlliesKilled list it makes
        // from the text.
        if (!target.ApplyData())
            Fail(*file, key, "AlliesKilledString holds a token that is no integer");
        if (target.AlliesKilled.empty()) Fail(*file, key, "AlliesKilledString holds no threshold");
        for (int threshold : target.AlliesKilled)
            if (threshold < 1) Fail(*file, key, "every threshold must be at least 1");
        if (target.watchAdsRewardAmount < 1)
            Fail(*file, key, "watchAdsRewardAmount must be at least 1");
    }
}

void Loader::LoadCameras(const Json& settings, GameConfig& config) {
    const Json* list = Member(settings, "listCameraData", "");
    if (!list) return;
    if (!list->is_array() || list->empty()) {
        Fail(kSettingsFile, "listCameraData", "needs one camera frame per stage template");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string path = fmt::format("listCameraData[{}]", i);
        CameraData camera;
        const Json* origin = Member(entry, "originPos", path);
        std::optional<float> xyz[3];
        // The conditions on originPos sit in the loop header, so anything but an array of exactly
        // three leaves all of xyz empty and falls through to the fault below. An absent originPos
        // raises none here, and the position stays at the origin.
        for (size_t k = 0; origin && origin->is_array() && origin->size() == 3 && k < 3; ++k)
            xyz[k] = Engine::JsonFloat((*origin)[k]);
        if (xyz[0] && xyz[1] && xyz[2]) {
            camera.originPos = {*xyz[0], *xyz[1], *xyz[2]};
        } else if (origin) {
            Fail(kSettingsFile, path + ".originPos", "needs three numbers");
        }
        // An absent bound counts as 0, so a minX of 2 without a maxX is also reported as a minimum
        // above its maximum.
        camera.minX = Number(entry, "minX", path).value_or(0.0f);
        camera.maxX = Number(entry, "maxX", path).value_or(0.0f);
        camera.minZ = Number(entry, "minZ", path).value_or(0.0f);
        camera.maxZ = Number(entry, "maxZ", path).value_or(0.0f);
        if (camera.minX > camera.maxX || camera.minZ > camera.maxZ)
            Fail(kSettingsFile, path, "a minimum lies above its maximum");
        // Kept even when faulty, because LoadCatalogueFiles later compares the number of frames
        // with the number of stages.
        config.listCameraData.push_back(camera);
    }
}

void Loader::LoadBarracks(const Json& settings, GameConfig& config) {
    const Json* list = Member(settings, "listBarrackConfig", "");
    if (!list) return;
    if (!list->is_array()) {
        Fail(kSettingsFile, "listBarrackConfig", "needs a list of barrack tables");
        return;
    }
    std::map<UnitType, int> count;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string path = fmt::format("listBarrackConfig[{}]", i);
        BarrackConfig barrack;
        const auto typeName = String(entry, "unitType", path);
        const auto type = typeName ? EnumFromName<UnitType>(*typeName) : std::nullopt;
        if (typeName && (!type || *type == UnitType::None))
            Fail(kSettingsFile, path + ".unitType",
                 fmt::format("\"{}\" is no unit kind", *typeName));
        barrack.unitType = type.value_or(UnitType::None);
        // Counted before the table is read, so a kind whose table entry is missing is not also
        // reported as having 0 tables. An unknown name counts under None, so the kind that was
        // meant shows up as missing too.
        ++count[barrack.unitType];
        barrack.spriteBarrack = String(entry, "spriteBarrack", path).value_or("");
        const auto file = String(entry, "table", path);
        if (!file) continue;
        const auto levels = Table<BarrackLevel>(*file);
        // Row 0 is the build step, so two rows make the smallest useful table: its highest level
        // is 1.
        if (levels.size() < 2) Fail(*file, "rows", "needs the build row and at least one level");
        for (size_t level = 0; level < levels.size(); ++level) {
            const auto& row = levels[level];
            const std::string key = fmt::format("level {}", level);
            if (row.upgradeCost < 0 || row.upgradeTime < 0.0f)
                Fail(*file, key, "cost and time must not be negative");
            // Level 0 is exempt: nothing stands there yet, so its squad size and train time may be
            // 0.
            if (level > 0 && (row.squadSize < 1 || row.trainTime <= 0.0f))
                Fail(*file, key, "a built barrack needs a squad of at least 1 and a train time");
            // The four arrays grow together, one entry per row, which keeps index L on the same
            // level in all of them. Faulty rows are added too, since skipping one would shift the
            // levels after it.
            barrack.upgradeCost.push_back(row.upgradeCost);
            barrack.upgradeTime.push_back(row.upgradeTime);
            barrack.squadSize.push_back(row.squadSize);
            barrack.trainTime.push_back(row.trainTime);
        }
        config.listBarrackConfig.push_back(std::move(barrack));
    }
    for (UnitType type : kAllUnitTypes)
        if (count[type] != 1)
            Fail(kSettingsFile, fmt::format("listBarrackConfig {}", EnumName(type)),
                 fmt::format("{} tables, needs exactly 1", count[type]));
}

void Loader::LoadCoinRules(const Json& settings, GameConfig& config) {
    const auto file = String(settings, "listAllyCoinVaro", "");
    if (!file) return;
    config.listAllyCoinVaro = Table<AllyCoinVaro>(*file);
    // If the page gave no rows, the last loop reports each kind with 0 rules, on top of the fault
    // from Table.
    std::map<UnitType, int> count;
    for (const AllyCoinVaro& rule : config.listAllyCoinVaro) {
        ++count[rule.type];
        if (rule.ratioLevel < 1)
            Fail(*file, fmt::format("type {}", EnumName(rule.type)),
                 "ratioLevel must be at least 1");
    }
    for (UnitType type : kAllUnitTypes)
        if (count[type] != 1)
            Fail(*file, fmt::format("type {}", EnumName(type)),
                 fmt::format("{} rules, needs exactly 1", count[type]));
}

void Loader::LoadCatalogueFiles(GameConfig& config) {
    CatalogueLoadResult catalogues = LoadCatalogues(dir_, templates_);
    // Already logged by the catalogue loader.
    errors_.insert(errors_.end(), catalogues.errors.begin(), catalogues.errors.end());
    // Skipped when no stage is named, as there is nothing to compare with. Otherwise 4 frames for
    // 5 stages is one fault, and so is a surplus frame.
    if (catalogues.stageCount > 0 && catalogues.stageCount != config.listCameraData.size())
        Fail(kSettingsFile, "listCameraData",
             fmt::format("{} camera frames for {} stage templates, needs one per stage",
                         config.listCameraData.size(), catalogues.stageCount));
    // Hands over ownership: the config's catalogue pointers point into this object, so it must
    // live as long as the config.
    config.AdoptCatalogues(std::move(catalogues.catalogues));
}

ContentLoadResult Loader::Run() {
    ContentLoadResult result;
    GameConfig& config = result.gameConfig;
    config.name = "GameConfig";
    // When the settings themselves are the page under check, the tables they name still come from
    // disk, since only one page can be replaced per load.
    if (IsPage(kSettingsFile))
        settings_.emplace(kSettingsFile, page_->text, errors_);
    else
        settings_.emplace(dir_, kSettingsFile, errors_);
    const Json& settings = settings_->Root();
    result.settingsRead = settings_->IsUsable();
    // With unusable settings the sections are skipped and their lists stay empty, but the
    // catalogues are still loaded and their faults reported.
    if (result.settingsRead) {
        LoadIdleGold(settings, config);
        LoadProgressRewards(settings, config);
        LoadBalance(settings, config);
        LoadCoinDrops(settings, "listEnemyDropCoinConfig", config.listEnemyDropCoinConfig);
        LoadCoinDrops(settings, "listAllyDropCoinConfig", config.listAllyDropCoinConfig);
        LoadOffsets(settings, config);
        LoadCameras(settings, config);
        LoadBarracks(settings, config);
        LoadCoinRules(settings, config);
    }
    ReportUnshownFaults();
    LoadCatalogueFiles(config);
    // Selection has to follow the sections, because it picks from the lists they fill. OnInit
    // comes after it, once the chosen variants are in place.
    config.SetEnemyBuildingOffsetConfig(1);
    config.SetGoldOnlineConfig(1);
    config.SetBalanceConfig(1);
    config.SetDropCoinConfig(1, 1);
    config.OnInit();
    // Moved out only now, after the last step that can still report into it.
    result.errors = std::move(errors_);
    return result;
}

}  // namespace

ContentLoadResult LoadContent(const std::filesystem::path& contentDir,
                              const Engine::TemplateLibrary* templates, const ContentPage* page) {
    // The temporary loader lives until Run has returned, and the result owns its data, so nothing
    // the caller receives refers back to the loader.
    return Loader(contentDir, templates, page).Run();
}

}  // namespace Varnel
