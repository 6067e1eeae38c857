/*
 * Walks a soldier between the two ends of a segment: Setup stores the geometry, and OnUpdate steps
 * towards a target that ChooseTarget picks anew at each turn.
 */
#include "base/army_decorate.h"

#include <glm/geometric.hpp>

#include "engine/random.h"
#include "engine/transform.h"

namespace Varnel {

void ArmyDecorate::Setup(glm::vec3 startPos, glm::vec3 endPos) {
    m_StartPos = startPos;
    m_EndPos = endPos;
    m_IsFoward = true;
    m_TotalDist = glm::distance(startPos, endPos);
    m_OriginalDir = m_TotalDist > 0.0f ? (endPos - startPos) / m_TotalDist : glm::vec3(0.0f);
    m_MinDist = MIN_LEG * m_TotalDist;
    ChooseTarget();
}

void ArmyDecorate::ChooseTarget() {
    const float leg = Engine::Random::Shared().Range(m_MinDist, m_TotalDist);
    // The leg is measured back from the far end: on a segment of length 10, a forward leg of 8 to
    // 10 ends 0 to 2 from the start.
    m_TargetPos = m_IsFoward ? m_EndPos - leg * m_OriginalDir : m_StartPos + leg * m_OriginalDir;
    const glm::vec3 position = CurrentWorldPos();
    // Standing exactly on the target gives no direction to look in.
    if (glm::distance(position, m_TargetPos) > 0.0f) Transform().LookAt(m_TargetPos);
}

void ArmyDecorate::OnUpdate(float deltaTime) {
    const glm::vec3 position = CurrentWorldPos();
    const float distance = glm::distance(position, m_TargetPos);
    if (distance < REACH_TARGET) {
        if (m_TotalDist <= 0.0f) return;
        m_IsFoward = !m_IsFoward;
        ChooseTarget();
        return;
    }
    const float step = m_Speed * deltaTime;
    // Distance is at least REACH_TARGET here, so the division cannot hit zero.
    Transform().SetPosition(
        step >= distance ? m_TargetPos : position + (m_TargetPos - position) * (step / distance));
}

}  // namespace Varnel
