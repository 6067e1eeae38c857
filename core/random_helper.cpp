#include "core/random_helper.h"

#include "engine/random.h"
#include "engine/transform.h"

namespace Varnel {

glm::vec3 RandomHelper::GetRandomPointInsideCollider(const Engine::BoxCollider& boxCollider) {
    Engine::Random& random = Engine::Random::Shared();
    const glm::vec3 half = boxCollider.size * 0.5f;
    // three statements: the draw order x, y, z is part of a seeded run
    const float x = random.Range(-half.x, half.x);
    const float y = random.Range(-half.y, half.y);
    const float z = random.Range(-half.z, half.z);
    return boxCollider.GetTransform().TransformPoint(boxCollider.center + glm::vec3(x, y, z));
}

}  // namespace Varnel
