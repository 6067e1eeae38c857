/*
 * Places objects in a tree by deriving world values from local ones on demand. WorldMatrix()
 * climbs to the root, then rebuilds each matrix on the way down whose own flag or whose parent's
 * stamp says it is stale; the inverse and the world rotation are cached against the same stamp.
 * World setters turn their argument into the parent's space and pass it to the local setters,
 * which mark the matrix stale and report the change.
 */
#include "engine/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Engine {
namespace {

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330, while 725 gives 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // round-off near a full turn reads as 0
    return wrapped >= 359.9995f ? 0.0f : wrapped;
}

}  // namespace

glm::quat QuaternionFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
    return glm::angleAxis(r.y, glm::vec3{0, 1, 0}) * glm::angleAxis(r.x, glm::vec3{1, 0, 0}) *
           glm::angleAxis(r.z, glm::vec3{0, 0, 1});
}

glm::vec3 EulerFromQuaternion(glm::quat rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    // Extracts in the order QuaternionFromEuler composes. Pitch comes out within 90 degrees of
    // level, so other angles for the same rotation may return: (100, 0, 0) reads back as (80, 180,
    // 180).
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
            WrapDegrees(glm::degrees(roll))};
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuaternion(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = QuaternionFromEuler(degrees);
    Turned();
}

glm::mat4 Transform::LocalMatrix() const {
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

const glm::mat4& Transform::WorldMatrix() const {
    if (!parent_) {
        if (!worldValid_) {
            world_ = LocalMatrix();
            ++worldStamp_;
            worldValid_ = true;
        }
        return world_;
    }
    // The parent goes first: its stamp is compared next, and a stale one would hide a change
    // higher up.
    const glm::mat4& parentWorld = parent_->WorldMatrix();
    if (!worldValid_ || parentStamp_ != parent_->worldStamp_) {
        world_ = parentWorld * LocalMatrix();
        parentStamp_ = parent_->worldStamp_;
        ++worldStamp_;
        worldValid_ = true;
    }
    return world_;
}

const glm::mat4& Transform::WorldInverse() const {
    // May raise worldStamp_, so it has to run before the comparison.
    const glm::mat4& world = WorldMatrix();
    if (inverseStamp_ != worldStamp_) {
        worldInverse_ = glm::inverse(world);
        inverseStamp_ = worldStamp_;
    }
    return worldInverse_;
}

glm::mat4 Transform::LocalToWorld() const {
    return WorldMatrix();
}

glm::mat4 Transform::WorldToLocal() const {
    return WorldInverse();
}

glm::vec3 Transform::Position() const {
    // Needs only the parent's matrix, so this transform's own is not built for it.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    WorldMatrix();  // brings worldStamp_ up to date with every transform above
    if (rotationStamp_ != worldStamp_) {
        // Multiplies quaternions instead of reading the matrix, which keeps scale out of the
        // result.
        worldRotation_ = parent_->Rotation() * localRotation_;
        rotationStamp_ = worldStamp_;
    }
    return worldRotation_;
}

void Transform::SetRotation(glm::quat world) {
    // World is parent times local, so local is the parent's inverse times world.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuaternion(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3{0, 0, 1};
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3{1, 0, 0};
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3{0, 1, 0};
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // w = 1 lets the translation take part.
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldInverse() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

void Transform::Translate(glm::vec3 offset, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + offset);
    } else {
        // Turned but not scaled: at a local yaw of 90, an offset of (0, 0, 1) moves one unit along
        // the parent's +X.
        localPosition_ += localRotation_ * offset;
        Moved();
    }
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = QuaternionFromEuler(eulerDegrees);
    if (space == Space::Local) {
        // On the right the turn acts about the object's own axes; on the left, as below, about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
    // A zero axis has no direction, and normalizing it would give NaN.
    if (glm::length(axis) == 0.0f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Local) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // With the target at the object itself there is no direction, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    // quatLookAtLH points +Z at the target, as forward is +Z here
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace Engine
