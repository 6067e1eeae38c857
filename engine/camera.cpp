/*
 * Converts points between world, camera, viewport and screen space for an orthographic view, and
 * picks the scene's main camera. World points pass through the view matrix into camera space, are
 * scaled by the half extents to 0..1, and then by the pixel size; the way back undoes these steps
 * in reverse. The point conversions do not use ProjectionMatrix, so z stays a distance in world
 * units.
 */
#include "engine/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/application.h"
#include "engine/scene.h"

namespace Engine {

// Sizes below 1 become 1, which keeps Aspect from dividing by zero. It also means that once a size
// is set, this method cannot return the camera to the screen's size.
void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = width > 0 ? width : 1;
    pixelHeight_ = height > 0 ? height : 1;
}

int Camera::PixelWidth() const {
    if (pixelWidth_ > 0) return pixelWidth_;
    return std::max(1, static_cast<int>(Application::ScreenSize().x));
}

int Camera::PixelHeight() const {
    if (pixelHeight_ > 0) return pixelHeight_;
    return std::max(1, static_cast<int>(Application::ScreenSize().y));
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // rotation and position only: a camera's scale does not change what it sees
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    // camera space looks down +z; clip space wants -z, so flip z
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane) *
           glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
}

// With orthographicSize 5, a local y of 2.5 gives (0.5 + 1) / 2 = 0.75. Nothing is clipped: points
// out of view fall outside 0..1, and those behind the camera have negative z.
glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec3 local = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    return {(local.x / halfWidth + 1.0f) * 0.5f, (local.y / halfHeight + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfWidth,
                          (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(local, 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    return {screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The view has no perspective, so rays from different pixels are parallel and differ only in
// origin.
Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return Ray{ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), GetTransform().Forward()};
}

// The first match in the scene's search order wins; null when no camera qualifies, so callers must
// check.
Camera* FindMainCamera(const Scene& scene) {
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (camera->isMain && camera->Enabled()) return camera;
    }
    return nullptr;
}

}  // namespace Engine
