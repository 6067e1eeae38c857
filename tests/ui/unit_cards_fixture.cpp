/*
 * Extends the interface fixture with the shipped configuration and templates, and gives tests the
 * steps to build cards, popups and a selected barrack. The base fixture creates the scene first;
 * the constructor then puts the configuration in the pool, registers the component types, loads
 * the templates and hands the card templates to the configuration. Tests call BuildInterface
 * afterwards.
 */
#include "tests/ui/unit_cards_fixture.h"

#include <memory>
#include <utility>

#include "base/ally_barrack.h"
#include "base/base_components.h"
#include "config/content_loader.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "core/core_components.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/template/engine_components.h"
#include "ui/ui_components.h"
#include "ui/ui_controller.h"

namespace Testing {

namespace {

Varnel::GameConfig& ShippedConfig() {
    auto config = std::make_shared<Varnel::GameConfig>(
        std::move(Varnel::LoadContent(Engine::DefaultContentDir()).gameConfig));
    // The reference is taken before the move, which leaves the local pointer empty. It stays valid
    // only as long as the pool keeps this configuration.
    Varnel::GameConfig& shipped = *config;
    Varnel::Pool::Set(std::move(config));
    return shipped;
}

}  // namespace

UnitCardsTest::UnitCardsTest() : config(ShippedConfig()) {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterBaseComponents();
    Varnel::RegisterUiComponents();
    // The types are registered above, before the templates that name them are read.
    library.LoadDirectory(Engine::DefaultContentDir() / "templates" / "ui");
    Varnel::TemplateConfig& templates = *config.templateConfig;
    templates.UnitUpgradeUIObj = library.Find("unit_upgrade_card");
    templates.unitChooseSpawnObj = library.Find("unit_choose_card");
    controller = scene.FindObjectOfType<Varnel::UIController>();
    // shown, unlike the game's holder, so that the cards' buttons take clicks
    ui->transUnitUpgradeCards = &Make("UnitUpgradeCards", &ui->GetGameObject());
    player.UnlockUnit(Varnel::UnitType::Infantry);
}

Engine::GameObject& UnitCardsTest::Instance(const char* templateName) {
    Engine::GameObject* made =
        Varnel::TemplateHelper::Clone(library.Find(templateName), &ui->GetGameObject());
    EXPECT_NE(made, nullptr) << templateName;
    return *made;
}

// The base fixture was built before the card templates and holder were set, so initialising again
// is what puts them to use.
void UnitCardsTest::BuildInterface() {
    controller->OnInit();
}

// The kind must have a barrack configuration, as it is dereferenced at once. The level is taken as
// given, not clamped to m_MaxLevel, and a later call replaces the selection.
Varnel::AllyBarrack& UnitCardsTest::SelectBarrack(Varnel::UnitType kind, int level) {
    auto& barrack = MakeInactive("Barrack").AddComponent<Varnel::AllyBarrack>();
    barrack.UnitTypeSpawn = kind;
    barrack.barrackConfig = config.GetBarrackConfig(kind);
    barrack.m_MaxLevel = barrack.barrackConfig->maxIndex();
    barrack.level = level;
    barrack.UpdateInfo();
    group->allyBarrackSelected = &barrack;
    return barrack;
}

// Keeps the order of raising and is empty when nothing matches. The pointers lead into
// raisedEvents, so use them before another event is raised: a growing vector may move its
// elements.
std::vector<const RaisedEvent*> UnitCardsTest::Events(std::string_view name) const {
    std::vector<const RaisedEvent*> found;
    for (const RaisedEvent& event : raisedEvents) {
        if (event.name == name) found.push_back(&event);
    }
    return found;
}

}  // namespace Testing
