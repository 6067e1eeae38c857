#pragma once
// The battle scene on a 40 x 40 m walkable ground round the origin, with pooled templates of the
// six soldier kinds as content builds them: a navigation agent, a mesh, and two body models, each
// with an animator whose attack clip hits at 40 % of its second and an AnimationEvent relay. The
// cannon also has a crew animator and a fire effect, the melee kinds an attack effect.

#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/base_unit.h"
#include "config/unit_config.h"
#include "core/game_types.h"
#include "engine/animation/animator_controller.h"
#include "tests/battle/battle_fixture.h"

namespace Testing {

struct Recruit {
    Varnel::UnitTeam team = Varnel::UnitTeam::Ally;
    int level = 1;
    int milestone = 0;
    glm::vec3 spawn{0.0f};
    glm::vec3 rally{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    bool isImmortal = false;
    int lane = 0;
};

// The test soldiers' body controller: idle and walk loop; "Attack" plays a one-second clip that
// hits at 0.4 s (scaled by "AttackSpeed"), then idles again; "Dead" lies down for good.
Engine::AnimatorController SoldierBodyController();
// A balance row: 3 m/s, agro 6 m, attack range 2 m, area aoe hundredths, 1 s cooldown, attack
// 10 + 2 per level, hit points 100 + 10 per level.
Varnel::UnitConfig SoldierRow(Varnel::UnitType type, float aoe = 0.0f);

// How often item stands in list.
int Listed(const std::vector<Varnel::BaseComponent*>& list, const Varnel::BaseComponent& item);

class UnitTest : public BattleTest {
protected:
    UnitTest();

    static Varnel::UnitConfig Row(Varnel::UnitType type, float aoe = 0.0f);

    // Taken from the kind's pool, given its team, set up, and entered in the battle's lists as
    // the spawn controller enters it.
    template <class T>
    T& Spawn(const Recruit& recruit, const Varnel::UnitConfig& config) {
        T& unit = *Take(TemplateOf<T>()).template GetComponent<T>();
        unit.unitTeam = recruit.team;
        unit.SetupConfig(recruit.team, config, recruit.level, recruit.milestone, recruit.spawn,
                         recruit.rally, 0, recruit.rot, recruit.isImmortal, recruit.lane);
        Enter(unit);
        return unit;
    }
    // A soldier double of the team in its side's lists.
    Soldier& Trooper(Varnel::UnitTeam team, glm::vec3 pos, int hitPoint = 100);

    // One frame: every object of listBaseControl updated over a snapshot, as the game controller
    // runs it, then the scene's frame (tweens, navigation, animation).
    void Step(float deltaTime = 1.0f / 30.0f);
    // Frames until done() holds, at most limit; the count, or -1.
    template <class Done>
    int StepUntil(Done done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done()) return frame;
        }
        return -1;
    }
    std::vector<Varnel::EventParam> Raised(std::string_view name) const;
    // The animator of the body model shown, or null.
    static Engine::Animator* ShownAnimator(const Varnel::BaseUnit& unit);

    Engine::AnimatorController controller;

private:
    template <class T>
    Engine::GameObject& TemplateOf() const {
        return *templates_.at(typeid(T));
    }
    template <class T>
    void MakeTemplate(std::string_view name);
    Engine::GameObject& Take(Engine::GameObject& templateObject);
    void Enter(Varnel::BaseUnit& unit);

    std::unordered_map<std::type_index, Engine::GameObject*> templates_;
};

}  // namespace Testing
