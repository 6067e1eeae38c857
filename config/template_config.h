#pragma once
// The catalogue of the templates the battle and the interface clone: projectiles, stages,
// effects and interface cards. Every field is a template of the template library, not owned;
// null when the content names no template or one that does not exist.

#include <vector>

#include "config/base_config.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"

namespace Varnel {

class TemplateConfig : public BaseConfig {
public:
    Engine::GameObject* arrowObj = nullptr;            // every shooting kind but Cannon and Sniper
    Engine::GameObject* cannonBallObj = nullptr;       // Cannon
    Engine::GameObject* bulletObj = nullptr;           // Sniper
    Engine::GameObject* UnitUpgradeUIObj = nullptr;    // headquarters popup card
    Engine::GameObject* unitChooseSpawnObj = nullptr;  // unit choice popup card
    std::vector<Engine::GameObject*> listStages;       // by stage number, as listCameraData
    // The template carrying the ImpactEffect of a cannon ball; callers take the component.
    Engine::GameObject* cannonImpactEffectObj = nullptr;
    Engine::Label* textGoldEffect = nullptr;  // the label of the floating gold text template
    // The template carrying the CoinDrop thrown around a fallen enemy.
    Engine::GameObject* coinDropEffect = nullptr;
    Engine::GameObject* armyDecorateObj = nullptr;  // the decorative soldier
};

}  // namespace Varnel
