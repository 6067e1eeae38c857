/*
 * Fills one set of catalogues from three JSON settings files: object templates, unit pictures and
 * colours. Each load opens its own file and reads through it, and all share one error list, so a
 * bad entry is reported and loading goes on to the next. Template names become pointers through a
 * small resolver, which also works without a template library and then leaves the pointers null.
 * The catalogues are returned even when errors were found, so the error list is what tells whether
 * they are complete.
 */
#include "config/catalogue_loader.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "config/settings_file.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace Varnel {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr std::string_view kTemplateFile = "settings/template_config.json";
constexpr std::string_view kImageFile = "settings/unit_images.json";
constexpr std::string_view kColorFile = "settings/colors.json";

// [SECTION] Templates
class TemplateResolver {
public:
    TemplateResolver(SettingsFile& file, const Engine::TemplateLibrary* templates)
        : file_(file), templates_(templates) {}

    // Null has three causes here: an empty name and an unknown name are both reported, while a
    // null library gives null with no error, so names can't be checked against templates then.
    Engine::GameObject* Find(const std::string& name, std::string_view key) {
        if (name.empty()) {
            file_.Fail(key, "names no template");
            return nullptr;
        }
        if (!templates_) return nullptr;
        Engine::GameObject* found = templates_->Find(name);
        if (!found) file_.Fail(key, fmt::format("template \"{}\" not found", name));
        return found;
    }

    // A name that can't be read gives null without reaching Find, so the empty-name message is
    // kept for names that are present but blank.
    Engine::GameObject* At(const Json& object, std::string_view key, std::string_view path) {
        const auto name = file_.String(object, key, path);
        return name ? Find(*name, KeyPath(path, key)) : nullptr;
    }

    template <class T>
    T* ComponentAt(const Json& object, std::string_view key, std::string_view path,
                   std::string_view componentName) {
        const auto name = file_.String(object, key, path);
        Engine::GameObject* found = name ? Find(*name, KeyPath(path, key)) : nullptr;
        // Past this line `name` is known to hold a value, since `found` is set only through it;
        // the message below relies on that. Without a library the component check is skipped as
        // well.
        if (!found) return nullptr;
        T* component = found->GetComponent<T>();
        if (!component)
            file_.Fail(KeyPath(path, key),
                       fmt::format("template \"{}\" has no {}", *name, componentName));
        return component;
    }

private:
    // Neither the file nor the library is owned; both must outlive the resolver.
    SettingsFile& file_;
    const Engine::TemplateLibrary* templates_;
};

void LoadUnitTemplates(TemplateResolver& resolve, SettingsFile& file, std::string_view key,
                       UnitTemplateConfig& config) {
    const Json* side = file.Member(file.Root(), key, "");
    // A missing side leaves its config untouched, name included.
    if (!side) return;
    config.name = std::string(key);
    config.unitInfantryObj = resolve.At(*side, "unitInfantryObj", key);
    config.unitArcherObj = resolve.At(*side, "unitArcherObj", key);
    config.unitTankerObj = resolve.At(*side, "unitTankerObj", key);
    config.unitCannonObj = resolve.At(*side, "unitCannonObj", key);
    config.unitHammerObj = resolve.At(*side, "unitHammerObj", key);
    config.unitSniperObj = resolve.At(*side, "unitSniperObj", key);
}

size_t LoadTemplates(const fs::path& contentDir, const Engine::TemplateLibrary* templates,
                     ContentCatalogues& catalogues, std::vector<std::string>& errors) {
    SettingsFile file(contentDir, kTemplateFile, errors);
    if (!file.IsUsable()) return 0;
    TemplateResolver resolve(file, templates);
    LoadUnitTemplates(resolve, file, "allyTemplate", catalogues.allyTemplate);
    LoadUnitTemplates(resolve, file, "enemyTemplate", catalogues.enemyTemplate);

    const Json* entry = file.Member(file.Root(), "templateConfig", "");
    // The unit templates of both sides are already stored by now; only the stage count is given up
    // as 0.
    if (!entry) return 0;
    constexpr std::string_view path = "templateConfig";
    TemplateConfig& config = catalogues.templateConfig;
    config.name = "TemplateConfig";
    config.arrowObj = resolve.At(*entry, "arrowObj", path);
    config.cannonBallObj = resolve.At(*entry, "cannonBallObj", path);
    config.bulletObj = resolve.At(*entry, "bulletObj", path);
    config.UnitUpgradeUIObj = resolve.At(*entry, "UnitUpgradeUIObj", path);
    config.unitChooseSpawnObj = resolve.At(*entry, "unitChooseSpawnObj", path);
    const std::vector<std::string> stages = file.Strings(*entry, "listStages", path);
    if (stages.empty()) file.Fail("templateConfig.listStages", "needs at least one stage");
    // A stage that isn't found is still pushed, as null, to keep list positions equal to those in
    // the file. With three names and the second unknown, the list is pointer, null, pointer, the
    // error names templateConfig.listStages[1], and the returned count is 3.
    for (size_t i = 0; i < stages.size(); ++i)
        config.listStages.push_back(
            resolve.Find(stages[i], fmt::format("{}.listStages[{}]", path, i)));
    config.cannonImpactEffectObj = resolve.At(*entry, "cannonImpactEffectObj", path);
    config.textGoldEffect =
        resolve.ComponentAt<Engine::Label>(*entry, "textGoldEffect", path, "Label");
    config.coinDropEffect = resolve.At(*entry, "coinDropEffect", path);
    config.armyDecorateObj = resolve.At(*entry, "armyDecorateObj", path);
    return stages.size();
}

// [SECTION] Unit pictures
void LoadUnitImages(const fs::path& contentDir, ContentCatalogues& catalogues,
                    std::vector<std::string>& errors) {
    SettingsFile file(contentDir, kImageFile, errors);
    if (!file.IsUsable()) return;
    const Json* list = file.Member(file.Root(), "listUnitImageConfig", "");
    if (!list) return;
    if (!list->is_array()) {
        file.Fail("listUnitImageConfig", "needs a list of soldier kinds");
        return;
    }
    std::map<UnitType, int> count;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string path = fmt::format("listUnitImageConfig[{}]", i);
        UnitImageConfig image;
        const auto typeName = file.String(entry, "unitType", path);
        const auto type = typeName ? EnumFromName<UnitType>(*typeName) : std::nullopt;
        // A name that was read but matches no kind, or matches None, is reported here; an entry
        // without a readable name falls through to the next check and is skipped there.
        if (typeName && (!type || *type == UnitType::None)) {
            file.Fail(path + ".unitType", fmt::format("\"{}\" is no unit kind", *typeName));
            continue;
        }
        if (!type) continue;
        image.unitType = *type;
        image.name = fmt::format("UnitImageConfig {}", EnumName(*type));
        image.unitName = file.String(entry, "unitName", path).value_or("");
        image.listAlphaImage = file.Strings(entry, "listAlphaImage", path);
        image.listFullImage = file.Strings(entry, "listFullImage", path);
        image.listPowerUpImage = file.Strings(entry, "listPowerUpImage", path);
        const std::array<std::pair<std::string_view, bool>, 3> lists = {
            std::pair{"listAlphaImage", image.listAlphaImage.empty()},
            std::pair{"listFullImage", image.listFullImage.empty()},
            std::pair{"listPowerUpImage", image.listPowerUpImage.empty()}};
        // An empty picture list is an error but doesn't drop the entry: it is still stored and
        // counted, so the count check below doesn't report it a second time as missing.
        for (const auto& [listName, isEmpty] : lists)
            if (isEmpty) file.Fail(KeyPath(path, listName), "needs at least one picture");
        ++count[image.unitType];
        catalogues.unitImages.push_back(std::move(image));
    }
    // Indexing the map creates a zero for a kind that never appeared, so absent kinds are caught
    // along with repeated ones: one listed twice gives "2 entries", one left out "0 entries".
    // Repeated entries all stay in the catalogue.
    for (UnitType type : kAllUnitTypes)
        if (count[type] != 1)
            file.Fail(fmt::format("listUnitImageConfig {}", EnumName(type)),
                      fmt::format("{} entries, needs exactly 1", count[type]));
}

// [SECTION] Colours
void LoadColors(const fs::path& contentDir, ColorConfig& config, std::vector<std::string>& errors) {
    SettingsFile file(contentDir, kColorFile, errors);
    // Set before the usability check, so the config has its name even when the file can't be used.
    config.name = "ColorConfig";
    if (!file.IsUsable()) return;
    const Json& root = file.Root();
    if (const Json* keys = file.Member(root, "hpColor", "")) {
        std::vector<Engine::GradientKey> gradient;
        if (!keys->is_array() || keys->empty()) file.Fail("hpColor", "needs a list of keys");
        // The array test guards the indexing: a JSON object also has a size, but reading it by
        // number would throw.
        for (size_t i = 0; keys->is_array() && i < keys->size(); ++i) {
            const std::string path = fmt::format("hpColor[{}]", i);
            const Json* time = file.Member((*keys)[i], "time", path);
            const Json* color = file.Member((*keys)[i], "color", path);
            if (!time || !color) continue;
            const std::optional<float> at = Engine::JsonFloat(*time);
            // Both ends are allowed: 0 and 1 pass, 1.2 is reported and its key left out while the
            // others are kept.
            if (!at || *at < 0.0f || *at > 1.0f) {
                file.Fail(path + ".time", "needs a number in 0..1");
                continue;
            }
            gradient.push_back({*at, file.Color(*color, path + ".color")});
        }
        // Runs even when no key survived, so a bad list sets an empty gradient instead of keeping
        // the earlier keys.
        config.hpColor.SetKeys(gradient);
    }
    const std::array<std::pair<std::string_view, glm::vec4*>, 4> lights = {
        std::pair{"defaultMainLightColor", &config.defaultMainLightColor},
        std::pair{"nightMainLightColor", &config.nightMainLightColor},
        std::pair{"defaultFillingLightColor", &config.defaultFillingLightColor},
        std::pair{"nightFillingLightColor", &config.nightFillingLightColor}};
    // A colour missing from the file leaves its target at the value it had.
    for (const auto& [key, target] : lights)
        if (const Json* value = file.Member(root, key, "")) *target = file.Color(*value, key);
}

}  // namespace

// The three loads don't depend on each other: each runs whatever the one before it reported.
CatalogueLoadResult LoadCatalogues(const std::filesystem::path& contentDir,
                                   const Engine::TemplateLibrary* templates) {
    CatalogueLoadResult result;
    result.catalogues = std::make_unique<ContentCatalogues>();
    result.stageCount = LoadTemplates(contentDir, templates, *result.catalogues, result.errors);
    LoadUnitImages(contentDir, *result.catalogues, result.errors);
    LoadColors(contentDir, result.catalogues->colorConfig, result.errors);
    return result;
}

}  // namespace Varnel
