#pragma once
// The top of every battle test scene: the event controller's object, switched off so that a test
// can add its controllers before their Awake, with the battlefield group and its touch
// controller below it on "GamePlay".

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

}  // namespace Testing
