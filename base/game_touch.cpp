#include "base/game_touch.h"

namespace Varnel {

void GameTouch::CameraZoomIn(glm::vec3 pos) {
    zoomInPositions.push_back(pos);
    isZooming = true;
}

void GameTouch::CameraZoomOut(float delayTime, const std::function<void()>& callBack) {
    if (!isZooming || isEnemyZoom) return;
    zoomOutDelays.push_back(delayTime);
    isZooming = false;
    if (callBack) callBack();
}

void GameTouch::TweenIntro(const std::function<void()>& callBack) {
    ++tweenIntroCalls;
    if (callBack) callBack();
}

void GameTouch::TweenOutro(const std::function<void()>& callBack) {
    ++tweenOutroCalls;
    if (callBack) callBack();
}

void GameTouch::SetConfig(const CameraData& cameraData) {
    configs.push_back(cameraData);
    isZooming = false;
    isEnemyZoom = false;
}

}  // namespace Varnel
