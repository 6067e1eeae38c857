#pragma once
// A battlefield for coins: the event controller with the battlefield group (its sprite-effect
// group below it), the interface group, a collector that answers each tapped coin as the game
// controller does (the coin and its neighbours leave the field; it adds up what they are worth),
// the shipped coin template as coinDropEffect, and a main camera looking down on the field as
// the game's does, for taps through the picking.

#include <string_view>

#include <glm/vec3.hpp>

#include "battle/coin_drop.h"
#include "battle/game_play_group.h"
#include "battle/group_effect_sprite.h"
#include "config/template_config.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "engine/camera.h"
#include "engine/picking.h"
#include "engine/template/template_library.h"
#include "tests/support/scene_fixture.h"
#include "ui/ui_group.h"

namespace Testing {

class CoinCollector : public Varnel::GameBehaviour,
                      public Varnel::IController,
                      public Varnel::IEventListener {
public:
    bool isCollecting = true;  // off: taps are only counted
    int taps = 0;
    int collected = 0;
    int worth = 0;  // what the collected coins pay
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) override;
};

class CoinTest : public SceneTest {
protected:
    CoinTest();

    // The coin of the splash as it lies in the active list.
    Varnel::CoinDrop& Coin(size_t index) { return *sprite->listActiveCoinDrop.at(index); }
    bool IsOnField(const Varnel::CoinDrop& coin) const;  // listed and switched on
    void Tap(glm::vec3 world);                           // press and release through the picking
    void RunSeconds(double seconds);                     // whole 60 fps frames

    Engine::TemplateLibrary library{scene};
    Varnel::TemplateConfig templates;
    Engine::GameObject* coinTemplate = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Picking picking;
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::GroupEffectSprite* sprite = nullptr;
    Varnel::UIGroup* ui = nullptr;
    CoinCollector* collector = nullptr;
};

}  // namespace Testing
