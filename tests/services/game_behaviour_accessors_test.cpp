/*
 * Checks that the shortcuts every game behaviour offers look up their controller, shared object or
 * configuration afresh at each call. The test reads them through a bare component, first with
 * nothing registered, then after each registration, and last after the configuration has been
 * replaced.
 */
#include <memory>

#include <gtest/gtest.h>

#include "config/color_config.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "config/unit_template_config.h"
#include "core/controllers.h"
#include "core/game_behaviour.h"
#include "core/pool.h"
#include "data/data_controller.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "services/controller/services_controller.h"
#include "tests/support/scene_fixture.h"

namespace {

// Adds nothing of its own; it only gives the test an object to call the accessors on.
class Probe : public Varnel::GameBehaviour {};

class GameBehaviourAccessorsTest : public Testing::SceneTest {};

TEST_F(GameBehaviourAccessorsTest, EachAccessorReadsItsRegistryAtEveryCall) {
    auto& probe = Make("Probe").AddComponent<Probe>();
    // Before registration the accessors return null, so code that runs this early has to check.
    EXPECT_EQ(probe.Services(), nullptr);
    EXPECT_EQ(probe.Data(), nullptr);

    auto& data = MakeInactive("Data").AddComponent<Varnel::DataController>();
    Varnel::Controllers::Add(&data);
    EXPECT_EQ(probe.Data(), &data);
    auto& services = MakeInactive("Services").AddComponent<Varnel::ServicesController>();
    Varnel::Controllers::Add(&services);
    EXPECT_EQ(probe.Services(), &services);

    EXPECT_EQ(probe.Game(), Varnel::Pool::Get<Varnel::Game>());
    EXPECT_EQ(probe.PlayerData(), Varnel::Pool::Get<Varnel::PlayerSecret>());
    auto config = std::make_shared<Varnel::GameConfig>();
    // The configuration keeps plain pointers to these locals, so they have to live as long as it
    // is read through the pool.
    Varnel::TemplateConfig templates;
    Varnel::ColorConfig colors;
    Varnel::UnitTemplateConfig allies, enemies;
    config->templateConfig = &templates;
    config->colorConfig = &colors;
    config->allyTemplate = &allies;
    config->enemyTemplate = &enemies;
    Varnel::Pool::Set(config);
    EXPECT_EQ(probe.Config(), config.get());
    EXPECT_EQ(probe.Template(), &templates);
    EXPECT_EQ(probe.ColorConfig(), &colors);
    EXPECT_EQ(probe.AllyTemplate(), &allies);
    EXPECT_EQ(probe.EnemyTemplate(), &enemies);
    // Replacing the object in the pool has to show through the same probe.
    auto replacement = std::make_shared<Varnel::GameConfig>();
    Varnel::Pool::Set(replacement);
    EXPECT_EQ(probe.Config(), replacement.get()) << "nothing is cached";
}

}  // namespace
