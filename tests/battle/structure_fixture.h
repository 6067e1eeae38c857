#pragma once
// The spawn scene with enemy structures built from code: looks, rally points, check point,
// attack volume, click collider, prompt, destroy effect, zoom point and hit-point display. Deaths
// are booked and spawn requests reach the spawn controller as in the game; a services controller
// with its stand-in ad service shows interstitials; the run counts as headless.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/base_enemy_buildding.h"
#include "battle/enemy_buiding_hitpoint.h"
#include "core/game_types.h"
#include "engine/memory_stored_settings.h"
#include "tests/battle/spawn_fixture.h"

namespace Varnel {
class ServicesController;
}

namespace Testing {

struct StructureDef {
    Varnel::EnemyBuildingType type = Varnel::EnemyBuildingType::Tower;
    bool isHaveLastHit = false;
    int looks = 4;  // intact, damaged, last hit, ruins
    int rallyPoints = 0;
    int hitPoint = 1000;
    glm::vec3 pos{0.0f, 0.0f, 20.0f};
    Varnel::EnemySpawnType spawnType = Varnel::EnemySpawnType::None;
    Varnel::UnitType unitSpawnType = Varnel::UnitType::Archer;
    int buildingIndex = 0;
};

class StructureTest : public SpawnTest {
protected:
    static constexpr glm::vec3 kZoomOffset{0.0f, 0.0f, 5.0f};    // of a gate's zoom point
    static constexpr glm::vec3 kCheckOffset{0.0f, 0.0f, -3.0f};  // of the check point

    StructureTest();
    ~StructureTest() override;

    // A structure of class T, reset as its stage does, in listEnemyDamageable (and
    // listEnemyBarrack when it is one), with an entry in the save record.
    template <class T>
    T& Build(const StructureDef& def) {
        Engine::GameObject& object = Make("Structure");
        T& structure = object.AddComponent<T>();
        Furnish(structure, def);
        return structure;
    }
    // The index of the one look shown; -1 when none or several are.
    static int LookShown(const Varnel::BaseEnemyBuildding& structure);
    static bool IsOn(const Engine::GameObject* object);
    bool IsDisplayShown(const Varnel::BaseEnemyBuildding& structure) const;
    // The services controller, set up on first use with its stand-in ad service.
    Varnel::ServicesController& Services();
    // Everything in listBaseControl once, as the game controller does; then the frame loop.
    void Frame(float seconds = 1.0f / 60.0f);

private:
    void Furnish(Varnel::BaseEnemyBuildding& structure, const StructureDef& def);

    Engine::MemoryStoredSettings store_;
    Varnel::ServicesController* services_ = nullptr;
    bool wasHeadless_ = false;
};

}  // namespace Testing
