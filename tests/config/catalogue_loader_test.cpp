/*
 * Loads whole content folders and checks the resulting configuration and error list. Some tests
 * read the shipped content; others edit a scratch copy and load that, so each fault comes from a
 * known change. Template names are looked up only when LoadContent is given a library, and a fault
 * is reported as file, key and reason while the rest of the configuration still loads.
 */
#include "config/catalogue_loader.h"

#include <gtest/gtest.h>

#include "config/content_loader.h"
#include "engine/paths.h"
#include "engine/template/template_pool.h"
#include "tests/support/temp_dir.h"
#include "tests/support/template_fixture.h"

namespace Varnel {
namespace {

using Testing::ScratchContent;

// Matches part of a line, so an expected text may leave out the end of a message.
bool AnyContains(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(ShippedCatalogues, LoadPicturesColoursAndTemplateNames) {
    ContentLoadResult result = LoadContent(Engine::DefaultContentDir());
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    const GameConfig& config = result.gameConfig;

    const auto& images = config.DictUnitImage();
    ASSERT_EQ(images.size(), kAllUnitTypes.size());
    EXPECT_EQ(images.at(UnitType::Infantry)->unitName, "Footman");
    EXPECT_EQ(images.at(UnitType::Sniper)->GetFrameImage(0), "sniper_portrait");
    EXPECT_EQ(images.at(UnitType::Sniper)->GetFrameImage(9), "sniper_portrait_elite");

    ASSERT_NE(config.colorConfig, nullptr);
    const ColorConfig& colors = *config.colorConfig;
    EXPECT_EQ(colors.GetHPColor(1.0f), glm::vec4(0.25f, 0.8f, 0.25f, 1.0f));  // full: green
    EXPECT_EQ(colors.GetHPColor(0.0f), glm::vec4(0.85f, 0.12f, 0.1f, 1.0f));  // empty: red
    // A share above 1 is held at the full-health colour.
    EXPECT_EQ(colors.GetHPColor(1.7f), colors.GetHPColor(1.0f));
    EXPECT_EQ(colors.nightFillingLightColor, glm::vec4(0.16f, 0.2f, 0.38f, 1.0f));

    // Without a library no template is looked up, but one stage entry per camera frame stands.
    ASSERT_NE(config.templateConfig, nullptr);
    EXPECT_EQ(config.templateConfig->listStages.size(), config.listCameraData.size());
    EXPECT_EQ(config.templateConfig->arrowObj, nullptr);
    ASSERT_NE(config.allyTemplate, nullptr);
    EXPECT_EQ(config.allyTemplate->unitSniperObj, nullptr);
}

TEST(ShippedCatalogues, SurviveTheConfigurationMoving) {
    ContentLoadResult result = LoadContent(Engine::DefaultContentDir());
    const ColorConfig* colors = result.gameConfig.colorConfig;
    GameConfig moved = std::move(result.gameConfig);
    // The same address before and after the move means that a pointer to the colours taken earlier
    // stays valid.
    EXPECT_EQ(moved.colorConfig, colors);
    EXPECT_EQ(moved.DictUnitImage().at(UnitType::Archer)->unitName, "Archer");
}

// Loads four small templates to be named in the scratch settings. Only t/gold has a Label, which
// textGoldEffect requires, so t/arrow can serve as the wrong kind of template there.
class CatalogueTemplates : public ::Testing::TemplateTest {
protected:
    CatalogueTemplates() {
        LoadClean("t/arrow", R"({"name": "Arrow"})");
        LoadClean("t/stage", R"({"name": "Stage"})");
        LoadClean("t/gold", R"({"name": "Gold", "components": [{"type": "Label"}]})");
        LoadClean("t/soldier", R"({"name": "Soldier"})");
    }

    // Every field names a loaded template but the bullet, gold text and enemy sniper given.
    void WriteTemplates(const std::string& bulletObj, const std::string& textGoldEffect,
                        const std::string& enemySniper, int stageCount) const {
        std::string stages;
        // The comma goes before every entry but the first, since JSON allows none at the end: a
        // count of 2 gives two quoted names with one comma between them.
        for (int i = 0; i < stageCount; ++i) stages += (i ? ", " : "") + std::string("\"t/stage\"");
        // The text is cut open at four places to insert the arguments. The quotes round the three
        // names belong to the surrounding text, while the stage entries bring their own. The file
        // is overwritten, so the next LoadContent on this root sees only the latest call.
        content.Write("settings/template_config.json", R"({
  "templateConfig": {
    "arrowObj": "t/arrow", "cannonBallObj": "t/arrow", "bulletObj": ")" +
                                                           bulletObj + R"(",
    "UnitUpgradeUIObj": "t/arrow", "unitChooseSpawnObj": "t/arrow",
    "listStages": [)" + stages + R"(],
    "cannonImpactEffectObj": "t/arrow", "textGoldEffect": ")" +
                                                           textGoldEffect + R"(",
    "coinDropEffect": "t/arrow", "armyDecorateObj": "t/soldier"
  },
  "allyTemplate": {
    "unitInfantryObj": "t/soldier", "unitArcherObj": "t/soldier", "unitTankerObj": "t/soldier",
    "unitCannonObj": "t/soldier", "unitHammerObj": "t/soldier", "unitSniperObj": "t/soldier"
  },
  "enemyTemplate": {
    "unitInfantryObj": "t/soldier", "unitArcherObj": "t/soldier", "unitTankerObj": "t/soldier",
    "unitCannonObj": "t/soldier", "unitHammerObj": "t/soldier", "unitSniperObj": ")" +
                                                           enemySniper + R"("
  }
})");
    }

    ScratchContent content;
};

TEST_F(CatalogueTemplates, ResolveByNameAndNameEachMissingTemplateOnce) {
    // Seven stages match the seven camera frames of the scratch content, which leaves the unknown
    // bullet as the only fault.
    WriteTemplates("t/ghost_bullet", "t/gold", "t/soldier", 7);
    ContentLoadResult result = LoadContent(content.Root(), &library);
    ASSERT_EQ(result.errors.size(), 1u) << result.errors.front();
    EXPECT_EQ(result.errors[0],
              "settings/template_config.json: templateConfig.bulletObj: template "
              "\"t/ghost_bullet\" not found");
    EXPECT_EQ(log.Count(result.errors[0]), 1u);  // logged once, as reported

    const TemplateConfig& templates = *result.gameConfig.templateConfig;
    EXPECT_EQ(templates.arrowObj, library.Find("t/arrow"));
    // The missing template leaves its own field null; the fields around it are still resolved.
    EXPECT_EQ(templates.bulletObj, nullptr);
    ASSERT_EQ(templates.listStages.size(), 7u);
    EXPECT_EQ(templates.listStages[6], library.Find("t/stage"));
    ASSERT_NE(templates.textGoldEffect, nullptr);
    // This field holds the Label component, not the object, so the comparison goes through the
    // component's owner.
    EXPECT_EQ(&templates.textGoldEffect->GetGameObject(), library.Find("t/gold"));
    EXPECT_EQ(result.gameConfig.enemyTemplate->unitSniperObj, library.Find("t/soldier"));
}

TEST_F(CatalogueTemplates, FaultsNameTheirFileAndKey) {
    const struct {
        std::string bullet, gold, enemySniper;
        int stages;
        std::string_view expected;
    } cases[] = {
        {"t/arrow", "t/arrow", "t/soldier", 7,
         "settings/template_config.json: templateConfig.textGoldEffect: template \"t/arrow\" "
         "has no Label"},
        {"t/arrow", "t/gold", "", 7,
         "settings/template_config.json: enemyTemplate.unitSniperObj: names no template"},
        {"t/arrow", "t/gold", "t/soldier", 2,
         "settings/game_config.json: listCameraData: 7 camera frames for 2 stage templates"},
    };
    // Each case departs from a valid file in one point, so exactly one error may appear. The stage
    // count is reported against game_config.json, where the camera frames are listed, although the
    // template file was the one changed.
    for (const auto& c : cases) {
        WriteTemplates(c.bullet, c.gold, c.enemySniper, c.stages);
        const ContentLoadResult result = LoadContent(content.Root(), &library);
        EXPECT_EQ(result.errors.size(), 1u) << c.expected;
        EXPECT_TRUE(AnyContains(result.errors, c.expected)) << c.expected;
    }
}

TEST_F(CatalogueTemplates, SetUpTemplateMakesAPoolPerSoldierAndSkipsAMissingOne) {
    WriteTemplates("t/arrow", "t/gold", "t/nobody", 7);
    const ContentLoadResult result = LoadContent(content.Root(), &library);
    ASSERT_EQ(result.errors.size(), 1u);
    const UnitTemplateConfig& enemies = *result.gameConfig.enemyTemplate;
    EXPECT_EQ(enemies.unitSniperObj, nullptr);
    // Drops what loading logged, so the count below covers SetUpTemplate alone.
    log.Clear();
    enemies.SetUpTemplate();
    // The other five soldiers all name t/soldier, so a single pool covers them; the null sniper is
    // logged and passed over.
    EXPECT_TRUE(scene.Templates().HasPool(*library.Find("t/soldier")));
    EXPECT_EQ(log.Count("TemplateHelper.SetUpTemplate: the template is missing"), 1u);
}

TEST(ShippedCatalogues, EveryTemplateTheyNameIsReportedWhenTheLibraryLacksIt) {
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    // Nothing is loaded into this library, so every lookup in it fails.
    const Engine::TemplateLibrary empty(scene);
    const ContentLoadResult result = LoadContent(Engine::DefaultContentDir(), &empty);
    // 9 single templates and 7 stages of templateConfig, 6 soldiers a side.
    EXPECT_EQ(result.errors.size(), 9u + 7u + 12u);
    for (const std::string& error : result.errors)
        EXPECT_TRUE(error.starts_with("settings/template_config.json: ") &&
                    error.ends_with("\" not found"))
            << error;
    EXPECT_EQ(result.gameConfig.templateConfig->unitChooseSpawnObj, nullptr);
}

// Breaks the shipped files one edit at a time. Each search text must match the file exactly, line
// breaks and indentation included, so reformatting those files means updating the cases.
TEST(CatalogueFiles, FaultsNameTheirFileAndKey) {
    const struct {
        std::string file;
        std::string from, to;
        std::string_view expected;
    } cases[] = {
        {"settings/unit_images.json", "\"unitType\": \"Archer\"", "\"unitType\": \"Dragon\"",
         "settings/unit_images.json: listUnitImageConfig[1].unitType: \"Dragon\" is no unit kind"},
        {"settings/unit_images.json", "\"unitType\": \"Archer\"", "\"unitType\": \"Infantry\"",
         "settings/unit_images.json: listUnitImageConfig Infantry: 2 entries, needs exactly 1"},
        {"settings/unit_images.json", "[\n        \"tanker_upgrade\"\n      ]", "[]",
         "settings/unit_images.json: listUnitImageConfig[2].listAlphaImage: needs at least one"},
        {"settings/colors.json", "\"time\": 0.35", "\"time\": 1.35",
         "settings/colors.json: hpColor[1].time: needs a number in 0..1"},
        {"settings/colors.json", "[0.36, 0.42, 0.72, 1.0]", "[0.36, 0.42]",
         "settings/colors.json: nightMainLightColor: needs a colour"},
        {"settings/colors.json", "\"hpColor\"", "\"hpColour\"",
         "settings/colors.json: hpColor: missing"},
        {"settings/template_config.json", "{", "[",
         "settings/template_config.json: file: is no JSON object"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one edit cannot carry over into the next.
        ScratchContent content;
        std::string text = content.Read(c.file);
        const size_t at = text.find(c.from);
        // Stops the test if the text is no longer in the file; without this the edit could not be
        // made and the case would prove nothing.
        ASSERT_NE(at, std::string::npos) << c.from;
        // Only the first occurrence is replaced. For the template file that is the opening brace,
        // so the whole document stops being an object.
        content.Write(c.file, text.replace(at, c.from.size(), c.to));
        const ContentLoadResult result = LoadContent(content.Root());
        // Searches the list instead of counting it, as one edit can cause several faults: turning
        // Archer into Infantry leaves two Infantry entries and no Archer.
        EXPECT_TRUE(AnyContains(result.errors, c.expected)) << c.expected;
    }
}

}  // namespace
}  // namespace Varnel
