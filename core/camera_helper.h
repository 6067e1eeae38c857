#pragma once
// The main camera and its view size in world units, recorded at start-up.

#include "engine/camera.h"

namespace Varnel {

class CameraHelper {
public:
    static inline Engine::Camera* MainCam = nullptr;
    static inline float MainCamHalfHeight = 0.0f;  // the orthographic size
    static inline float MainCamHeight = 0.0f;
    static inline float MainCamHalfWidth = 0.0f;  // orthographic size times aspect
    static inline float MainCamWidth = 0.0f;

    static void SetMainCam(Engine::Camera* camera);  // null: logged, values kept
};

}  // namespace Varnel
