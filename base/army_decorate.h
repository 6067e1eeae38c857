#pragma once
// A decorative soldier that walks back and forth along one segment of a stage path: its legs end
// in turn at a random point of the segment's first fifth and of its last fifth.

#include <glm/vec3.hpp>

#include "battle/base_component.h"

namespace Varnel {

class ArmyDecorate : public BaseComponent {
public:
    static constexpr float MIN_LEG = 0.8f;       // of the segment's length
    static constexpr float REACH_TARGET = 0.1f;  // world units

    bool m_IsFoward = true;  // the leg ends in the first fifth
    float m_Speed = 2.0f;    // world units per second
    glm::vec3 m_StartPos{0.0f};
    glm::vec3 m_EndPos{0.0f};
    glm::vec3 m_TargetPos{0.0f};
    glm::vec3 m_OriginalDir{0.0f};  // unit vector from start to end
    float m_MinDist = 0.0f;
    float m_TotalDist = 0.0f;

    // The segment it walks, from where it stands; the first leg ends in the first fifth. A
    // segment of no length leaves it standing.
    void Setup(glm::vec3 startPos, glm::vec3 endPos);
    // Within 0.1 of the target it turns round and picks a new one; otherwise it walks towards
    // the target, never beyond it.
    void OnUpdate(float deltaTime) override;

private:
    void ChooseTarget();
};

}  // namespace Varnel
