#pragma once
// Position, rotation and scale of a scene object, local to its parent. Euler angles are in
// degrees and compose as Z, then X, then Y (yaw outermost); forward is +Z, right +X, up +Y.
// Every setter reports to the scene's TransformLog: a position change as a move of this object
// and its descendants, a rotation or scale change as a move of its descendants (if any).

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/transform_log.h"

namespace Engine {

enum class Space { Local = 0, World = 1 };

class Transform {
public:
    Transform* Parent() const { return parent_; }

    glm::vec3 LocalPosition() const { return localPosition_; }
    // Setting the value a transform already has changes nothing, and is no move.
    void SetLocalPosition(glm::vec3 position) {
        if (position == localPosition_) return;
        localPosition_ = position;
        Moved();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation) {
        const glm::quat normal = glm::normalize(rotation);
        if (normal == localRotation_) return;
        localRotation_ = normal;
        Turned();
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        if (scale == localScale_) return;
        localScale_ = scale;
        Turned();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;  // world
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;  // world
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;  // world, degrees in [0, 360)
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;  // world scale, ignoring shear

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;  // rotation only

    void Translate(glm::vec3 offset, Space space = Space::Local);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Local);
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::Local);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

private:
    friend class GameObject;  // keeps parent_ and children_ in step with the hierarchy
    friend class Scene;
    void Moved() {
        worldValid_ = false;
        if (log_) log_->Record(*this, true);
    }
    void Turned() {
        worldValid_ = false;
        if (!log_) return;
        if (children_ > 0) {
            log_->Record(*this, false);
        } else {
            log_->Count();
        }
    }
    // The world matrix, made again only when this transform or one above it changed: soldiers
    // below a few group objects read their world position many times a frame.
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& WorldInverse() const;

    Transform* parent_ = nullptr;
    uint32_t children_ = 0;
    TransformLog* log_ = nullptr;  // the scene's
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable uint64_t worldStamp_ = 0;    // grows each time world_ is made
    mutable uint64_t parentStamp_ = 0;   // the parent's worldStamp_ that world_ was made from
    mutable uint64_t inverseStamp_ = 0;  // the worldStamp_ worldInverse_ was made from; 0: none
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t rotationStamp_ = 0;  // the worldStamp_ worldRotation_ was made from
    mutable bool worldValid_ = false;    // false after a change of this transform or its parent
};

glm::quat QuaternionFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuaternion(glm::quat rotation);  // degrees, each in [0, 360)

}  // namespace Engine
