/*
 * Takes the view size from the camera at the moment of the call; later zoom or aspect changes need
 * another call.
 */
#include "core/camera_helper.h"

#include "engine/log.h"

namespace Varnel {

void CameraHelper::SetMainCam(Engine::Camera* camera) {
    if (!camera) {
        Engine::Debug::LogWarning("no main camera in the scene");
        return;
    }
    MainCam = camera;
    MainCamHalfHeight = camera->orthographicSize;
    MainCamHeight = MainCamHalfHeight * 2.0f;
    // An orthographic size of 5 with an aspect of 0.5 gives a half width of 2.5.
    MainCamHalfWidth = camera->orthographicSize * camera->Aspect();
    MainCamWidth = MainCamHalfWidth * 2.0f;
}

}  // namespace Varnel
