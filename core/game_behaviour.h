#pragma once
// The base of every controller, group and interface element: the caches of BaseBehaviour, the
// accessors to the registries and two small helpers.
//
// Each accessor is defined beside the class it returns (in that class's folder), so that core
// depends on none of them; every call reads the registry, nothing is cached. UI() points up the
// layers, so it returns the interface the game may use; the interface's own code takes UIGroup
// from Pool.

#include <functional>

#include "core/base_behaviour.h"

namespace Engine {
class Button;
}

namespace Varnel {

class ColorConfig;
class DataController;
class Game;
class GameConfig;
class GamePlayGroup;
class GameTouch;
class IGameUI;
class IdleGroup;
class PlayerSecret;
class ServicesController;
class SpawnController;
class TemplateConfig;
class UnitTemplateConfig;

class GameBehaviour : public BaseBehaviour {
public:
    Varnel::ServicesController* Services() const;  // null before it registered
    Varnel::DataController* Data() const;          // the save controller; null before it registered
    Varnel::Game* Game() const;                    // the run-time game record
    Varnel::PlayerSecret* PlayerData() const;      // the save record
    Varnel::GameConfig* Config() const;        // the configuration the save controller published
    Varnel::TemplateConfig* Template() const;  // templateConfig of Config
    Varnel::UnitTemplateConfig* AllyTemplate() const;   // allyTemplate of Config
    Varnel::UnitTemplateConfig* EnemyTemplate() const;  // enemyTemplate of Config
    Varnel::ColorConfig* ColorConfig() const;           // colorConfig of Config
    Varnel::GamePlayGroup* GamePlay() const;            // the battlefield group
    Varnel::SpawnController* Spawn() const;             // null before it registered
    Varnel::IGameUI* UI() const;           // the holder of screens and popups, as the game sees it
    Varnel::IdleGroup* Idle() const;       // idle gold and boosters
    Varnel::GameTouch* GameTouch() const;  // gameTouch of GamePlay; null when it has none

    // Switches obj only when its own flag differs, so no needless disable/enable calls.
    static void SetObjectActive(Engine::GameObject* obj, bool isActive);
    // Leaves the button with one click listener, which calls action (if any) on each click.
    static void SetEvent(Engine::Button* button, std::function<void()> action);

protected:
    GameBehaviour() = default;
    GameBehaviour(const GameBehaviour&) = default;
};

}  // namespace Varnel
