#pragma once
// A 20 x 20 m ground round the origin with a 4 x 8 m block in its middle, and agents on it.

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/walkable_ground.h"
#include "tests/support/scene_fixture.h"

namespace Testing {

inline Engine::GroundShape BlockedSquare() {
    Engine::GroundShape shape;
    shape.boxes = {{0, 0, 20, 20}};
    shape.blockedBoxes = {{0, 0, 4, 8}};  // x in [-2, 2], z in [-4, 4]
    return shape;
}

inline bool InBlock(glm::vec3 p) {
    return p.x > -2 && p.x < 2 && p.z > -4 && p.z < 4;
}

class NavigationTest : public SceneTest {
protected:
    Engine::WalkableGround& MakeGround(const Engine::GroundShape& shape,
                                       std::string_view name = "Ground") {
        Engine::GameObject& object = MakeInactive(name);
        auto& ground = object.AddComponent<Engine::WalkableGround>();
        ground.shape = shape;
        object.SetActive(true);
        return ground;
    }
    Engine::NavAgent& MakeAgent(glm::vec3 at, std::string_view name = "Agent") {
        Engine::GameObject& object = MakeInactive(name);
        object.GetTransform().SetPosition(at);
        auto& agent = object.AddComponent<Engine::NavAgent>();
        object.SetActive(true);
        return agent;
    }
    // Frames until the agent has no path and none pending, at most limit.
    int RunUntilArrived(const Engine::NavAgent& agent, int limit = 1200) {
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames(1);
            if (!agent.PathPending() && !agent.HasPath()) return frame;
        }
        return -1;
    }
    Engine::NavigationSystem& navigation = scene.Navigation();
};

}  // namespace Testing
