#pragma once
// The player's view of the stage: pans the battlefield camera by a drag (one finger on a phone,
// the left mouse button elsewhere), zooms it by a pinch or the wheel, keeps it in the stage's
// bounds, flies it to a tapped building and back, and runs the zooms around a level. It drives
// mainCamera and TranMainCam of the battlefield group; without them it keeps its flags only
// and a flight ends as soon as it starts.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/camera_data.h"
#include "core/game_behaviour.h"
#include "engine/object_handle.h"
#include "engine/tween/tween.h"

namespace Engine {
class Camera;
}

namespace Varnel {

class GameTouch : public GameBehaviour {
public:
    static constexpr float PAN_SENSITIVITY_PC = 0.003f;  // world units per pixel and unit of size
    static constexpr float PAN_SENSITIVITY_MOBILE = 0.0015f;
    static constexpr float MAX_ZOOM = 60.0f;  // orthographic sizes the player can reach
    static constexpr float MIN_ZOOM = 20.0f;
    static constexpr float m_ZoomTime = 0.5f;  // seconds of a flight to a point and back

    static constexpr float DRAG_THRESHOLD = 50.0f;  // pixels a press moves before it pans
    static constexpr float ZOOM_DISTANCE = 100.0f;  // the camera stops this far before a point
    static constexpr float WHEEL_STEP = 0.1f;       // zoom level per wheel notch
    static constexpr float PINCH_STEP = -0.002f;    // zoom level per pixel of finger spread
    static constexpr float INTRO_DELAY = 3.0f;      // seconds before the intro zoom
    static constexpr float INTRO_OUTRO_TIME = 2.0f;
    static constexpr float INTRO_OUTRO_SIZE = 65.0f;  // the far view around a level
    static constexpr float START_SIZE = 40.0f;        // a stage's playing size

    bool isEnable = false;     // input is handled at all
    bool isZooming = false;    // a zoom towards a point is in progress or held: no pan, no pinch
    bool isEnemyZoom = false;  // held on an enemy structure: CameraZoomOut is ignored
    bool isMultiZoom = false;  // two or more fingers are down: building taps are ignored
    float m_TouchScrollDistance = 0.0f;     // finger distance of the last pinch frame; 0: none
    float m_cameraTargetZoomLevel = 0.5f;   // 0 closest .. 1 farthest
    glm::vec2 m_touchAnchor{-1.0f, -1.0f};  // last pointer sample; x = -1: no anchor
    glm::vec2 m_CurrentPos{0.0f};
    glm::vec3 m_CamOriginPos{0.0f};
    glm::vec3 m_CameraOldPos{0.0f};  // before a zoom-in; during a zoom-out, where it started
    glm::vec3 m_ZoomPos{0.0f};       // the current flight's target
    bool m_IsZoomIn = false;
    float m_CameraSize = 45.0f;
    float m_CameraOldSizeIn = 0.0f;   // before a zoom-in
    float m_CameraOldSizeOut = 0.0f;  // at the start of a zoom-out
    float m_OriginDist = 0.0f;        // camera to target when the flight began
    Engine::Tween m_TweenCam;
    bool m_IsIntroOutro = false;  // all input is ignored
    CameraData m_CameraData;

    // A new stage: its bounds, the camera at its origin and free (any flight, waiting zoom-out,
    // intro or outro ends without its callback), zoom level 0.5, size 65 with the intro, else 40.
    void SetConfig(const CameraData& cameraData);
    void SetCameraSize(float size);  // the camera's orthographic size
    // After 3 s the size goes from 65 to 40 over 2 s; then the interface shows, input is taken
    // again and callBack (if any) runs.
    void TweenIntro(const std::function<void()>& callBack);
    // The size goes to 65 over 2 s; then the interface hides, and callBack (if any) runs.
    void TweenOutro(const std::function<void()>& callBack);
    // Flies to 100 units before pos on the viewing axis in 0.5 s and holds there. The return
    // point and size are those before the first of several zoom-ins; a waiting zoom-out is
    // cancelled.
    void CameraZoomIn(glm::vec3 pos);
    // Only while zooming and not held on an enemy, nor in the intro or outro (otherwise nothing
    // happens, callBack is not called): after delayTime seconds, flies back to the return point
    // in 0.5 s, then callBack. A request while one is under way only adds its callBack to it.
    void CameraZoomOut(float delayTime, const std::function<void()>& callBack);

    // A flight to a point or back is under way, or a zoom-out waits out its delay; held on a
    // point, the camera is not flying.
    bool IsFlying() const;

    void Update() override;  // the frame's pan, pinch, wheel and flight sizes

private:
    Engine::Camera* Camera() const;            // mainCamera of the battlefield; may be null
    Engine::GameObject* CameraObject() const;  // TranMainCam of the battlefield; may be null
    float CurrentSize() const;
    bool HandleMobile();   // false: the frame's handling ended early
    bool HandleDesktop();  // the same
    // The drag by pointer p with sensitivity s; false: the frame's handling ended early.
    bool Drag(glm::vec2 p, float s);
    void ReleasePointer();  // no anchor, no drag
    void AdaptZoomSize();
    Engine::Routine IEZoomOut(float delayTime);
    void StartZoomOut();
    void EndZoomOut();
    void EndIntroOutro(bool showInterface, const std::function<void()>& callBack);
    void StopFlights();
    void SetDragging(bool dragging);

    Engine::RoutineHandle zoomOutRoutine_;  // a zoom-out waiting out its delay
    // The callbacks of the zoom-out under way: a second request joins the first, whose return
    // point it would otherwise replace by the building's.
    std::vector<std::function<void()>> zoomOutCallBacks_;
    Engine::Tween sizeTween_;  // the intro's or the outro's
};

}  // namespace Varnel
