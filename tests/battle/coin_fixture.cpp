/*
 * Sets up a field of coins that can be tapped through a camera. The constructor registers the
 * component types, loads the coin template and puts it in the shared config, then builds the
 * camera and the event tree. A tap goes through the picking and comes back as a COLLECT_COIN
 * event, on which the collector adds up the coins close by and removes them.
 */
#include "tests/battle/coin_fixture.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_components.h"
#include "config/game_config.h"
#include "core/core_components.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "engine/input.h"
#include "engine/template/engine_components.h"
#include "tests/support/source_tree.h"

namespace Testing {

void CoinCollector::OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) {
    if (gameEvent != Varnel::EventList::GamePlay::COLLECT_COIN) return;
    ++taps;
    if (!isCollecting) return;
    Varnel::GroupEffectSprite* sprite = GamePlay()->GroupEffectSprite();
    // The tapped coin is itself in this list, so a coin with two neighbours gives 3. Values are
    // read before RemoveAllCoin takes the coins away.
    const std::vector<Varnel::CoinDrop*> close =
        sprite->GetAllCloseCoin(*param.SenderAs<Varnel::CoinDrop>());
    for (const Varnel::CoinDrop* coin : close) worth += coin->coinValue;
    collected += static_cast<int>(close.size());
    sprite->RemoveAllCoin(close);
}

CoinTest::CoinTest() {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterBattleComponents();
    const Engine::TemplateLoadResult loaded = library.LoadFile(
        "effects/coin_drop", SourceTree() / "content/templates/effects/coin_drop.json");
    // front() runs only when the expectation fails, so the empty list of a good load is not read.
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    coinTemplate = loaded.root;
    templates.coinDropEffect = coinTemplate;
    Varnel::Pool::Get<Varnel::GameConfig>()->templateConfig = &templates;

    Engine::GameObject& eye = Make("Main Camera");
    eye.GetTransform().SetPosition({0, 30, -30});
    eye.GetTransform().SetEulerAngles({45, 0, 0});
    camera = &eye.AddComponent<Engine::Camera>();
    camera->orthographicSize = 12.0f;
    camera->SetPixelSize(1080, 1920);

    Engine::GameObject& events = MakeInactive("Events");
    events.AddComponent<Varnel::EventController>();
    Engine::GameObject& battle = Make("GamePlay", &events);
    group = &battle.AddComponent<Varnel::GamePlayGroup>();
    sprite = &Make("Effects", &battle).AddComponent<Varnel::GroupEffectSprite>();
    ui = &Make("UI", &events).AddComponent<Varnel::UIGroup>();
    collector = &Make("Collector", &events).AddComponent<CoinCollector>();
    events.SetActive(true);
}

bool CoinTest::IsOnField(const Varnel::CoinDrop& coin) const {
    return std::ranges::find(sprite->listActiveCoinDrop, &coin) !=
               sprite->listActiveCoinDrop.end() &&
           coin.GetGameObject().ActiveInHierarchy();
}

void CoinTest::Tap(glm::vec3 world) {
    TapWorld(*camera, picking, world);
}

// 0.6 s gives 36 frames; rounding keeps a product just below a whole number from losing one.
void CoinTest::RunSeconds(double seconds) {
    RunFrames(static_cast<int>(std::lround(seconds * 60.0)));
}

}  // namespace Testing
