#pragma once
// The top of every battle test scene: the event controller's object, switched off so that a test
// can add its controllers before their Awake, with the battlefield group and its touch
// controller below it on "GamePlay".

#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Varnel {
class GamePlayGroup;
class GameTouch;
}  // namespace Varnel

namespace Testing {

struct BattleEvents {
    Engine::GameObject* events = nullptr;
    Engine::GameObject* battle = nullptr;  // the group's object
    Varnel::GamePlayGroup* group = nullptr;
    Varnel::GameTouch* touch = nullptr;
};

BattleEvents MakeBattleEvents(Engine::Scene& scene);

// The point the touch controller's current zoom-in aims at: its target moved back along the
// battlefield camera's forward (+Z without a camera) by the zoom distance.
glm::vec3 ZoomTarget(const Varnel::GameTouch& touch);

}  // namespace Testing
