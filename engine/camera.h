#pragma once
// An orthographic camera looking along its object's forward (+Z). Viewport coordinates run
// 0..1 from the lower left, with z the distance in front of the camera; screen coordinates are
// pixels from the lower left.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Behaviour {
public:
    float orthographicSize = 5.0f;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool isMain = true;  // the scene's main camera is the first active one with this set

    // The pixels it draws to: the application's screen, unless a size of its own is set.
    void SetPixelSize(int width, int height);
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const { return static_cast<float>(PixelWidth()) / PixelHeight(); }

    glm::mat4 ViewMatrix() const;        // world to camera space (x right, y up, z forward)
    glm::mat4 ProjectionMatrix() const;  // camera space to clip space, for drawing

    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;  // from the near plane, along forward

private:
    int pixelWidth_ = 0;  // 0: the screen's
    int pixelHeight_ = 0;
};

Camera* FindMainCamera(const Scene& scene);

}  // namespace Engine
