#pragma once
// Stand-in for the camera's touch controller, until the camera code replaces it: the flags the
// battle reads and writes, and a record of every zoom, intro and camera frame it was asked for. It
// has no camera to fly, so a zoom ends as soon as it is asked for.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "config/camera_data.h"
#include "engine/component.h"

namespace Varnel {

class GameTouch : public Engine::Behaviour {
public:
    bool isEnable = false;     // the player may drag and zoom the camera
    bool isMultiZoom = false;  // a two-finger zoom is under way
    bool isEnemyZoom = false;  // the camera is held on an enemy structure: no zoom-out
    bool isZooming = false;    // a zoom towards a point is in progress or held

    std::vector<glm::vec3> zoomInPositions;  // each CameraZoomIn, in order
    std::vector<float> zoomOutDelays;        // each zoom-out that was carried out, in order
    int tweenIntroCalls = 0;
    int tweenOutroCalls = 0;
    std::vector<CameraData> configs;  // each SetConfig, in order

    void CameraZoomIn(glm::vec3 pos);  // to pos; isZooming stays set until a zoom-out
    // Only while isZooming and not isEnemyZoom: back out, then callBack (if any). Otherwise
    // nothing happens and callBack is not called.
    void CameraZoomOut(float delayTime, const std::function<void()>& callBack);
    // The camera's flight over the new stage; with no camera to fly, callBack runs at once.
    void TweenIntro(const std::function<void()>& callBack);
    // The camera's flight away from a won stage; with no camera to fly, callBack runs at once.
    void TweenOutro(const std::function<void()>& callBack);
    // A new stage's camera frame: recorded; the camera is free again (no zoom held).
    void SetConfig(const CameraData& cameraData);
};

}  // namespace Varnel
