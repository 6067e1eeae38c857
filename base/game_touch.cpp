/*
 * Moves the battlefield camera: panning and zooming by hand, flights to a building and back, and
 * the intro and outro. Update runs the hand controls only while no flight or close-up is on;
 * isZooming stays set from the start of a zoom-in until the zoom-out has ended. A flight tweens
 * the position, while AdaptZoomSize derives the view size from the distance covered. m_ZoomPos is
 * the current flight's target, and m_CameraOldPos is the way home during a zoom-in but the
 * starting point during a zoom-out.
 */
#include "base/game_touch.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "battle/game_play_group.h"
#include "core/game_ui.h"
#include "data/game.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"

namespace Varnel {
namespace {

// Marks that no press is being followed. Drag compares only the x.
constexpr glm::vec2 kNoAnchor{-1.0f, -1.0f};

}  // namespace

Engine::Camera* GameTouch::Camera() const {
    const GamePlayGroup* gamePlay = GamePlay();
    return gamePlay ? gamePlay->mainCamera : nullptr;
}

Engine::GameObject* GameTouch::CameraObject() const {
    const GamePlayGroup* gamePlay = GamePlay();
    return gamePlay ? gamePlay->TranMainCam : nullptr;
}

// Falls back to the remembered size while there is no camera.
float GameTouch::CurrentSize() const {
    const Engine::Camera* camera = Camera();
    return camera ? camera->orthographicSize : m_CameraSize;
}

void GameTouch::SetCameraSize(float size) {
    if (Engine::Camera* camera = Camera()) camera->orthographicSize = size;
}

void GameTouch::SetDragging(bool dragging) {
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->isDragging = dragging;
}

// Waiting zoom-out callbacks are dropped here, not called.
void GameTouch::StopFlights() {
    m_TweenCam.Kill();
    sizeTween_.Kill();
    if (zoomOutRoutine_) StopRoutine(zoomOutRoutine_);
    zoomOutRoutine_ = {};
    zoomOutCallBacks_.clear();
}

void GameTouch::SetConfig(const CameraData& cameraData) {
    // Flights end first, or a running tween would go on moving the camera away from the new
    // origin.
    StopFlights();
    m_CameraData = cameraData;
    m_CamOriginPos = cameraData.originPos;
    if (Engine::GameObject* eye = CameraObject()) eye->GetTransform().SetPosition(m_CamOriginPos);
    m_IsZoomIn = isZooming = isEnemyZoom = false;
    m_IsIntroOutro = false;
    isMultiZoom = false;
    m_TouchScrollDistance = 0.0f;
    m_touchAnchor = kNoAnchor;
    m_cameraTargetZoomLevel = 0.5f;
    const Varnel::Game* game = Game();
    m_CameraSize = game && game->isHaveIntroOutTro ? INTRO_OUTRO_SIZE : START_SIZE;
    SetCameraSize(m_CameraSize);
}

void GameTouch::TweenIntro(const std::function<void()>& callBack) {
    sizeTween_.Kill();
    isZooming = true;
    m_IsIntroOutro = true;
    sizeTween_ = GetScene()
                     .Tweens()
                     .Value(INTRO_OUTRO_SIZE, START_SIZE, INTRO_OUTRO_TIME,
                            [this](float size) { SetCameraSize(size); })
                     .SetDelay(INTRO_DELAY)
                     .SetLink(GetGameObject())
                     .OnComplete([this, callBack] {
                         // The final size is written here too, because CameraZoomIn can complete
                         // the intro long before the tween gets there.
                         m_CameraSize = START_SIZE;
                         SetCameraSize(m_CameraSize);
                         EndIntroOutro(true, callBack);
                     });
}

void GameTouch::TweenOutro(const std::function<void()>& callBack) {
    sizeTween_.Kill();
    isZooming = true;
    m_IsIntroOutro = true;
    sizeTween_ = GetScene()
                     .Tweens()
                     .Value(m_CameraSize, INTRO_OUTRO_SIZE, INTRO_OUTRO_TIME,
                            [this](float size) { SetCameraSize(size); })
                     .SetLink(GetGameObject())
                     .OnComplete([this, callBack] { EndIntroOutro(false, callBack); });
}

void GameTouch::EndIntroOutro(bool showInterface, const std::function<void()>& callBack) {
    if (IGameUI* ui = UI()) ui->SetActiveUI(showInterface);
    // The flags are cleared before the callback, so a flight that the callback starts keeps the
    // flags it sets.
    m_IsIntroOutro = isZooming = false;
    if (callBack) callBack();
}

void GameTouch::CameraZoomIn(glm::vec3 pos) {
    // A zoom that must show something ends the intro or outro at once, with its callback.
    if (m_IsIntroOutro) sizeTween_.Kill(true);
    m_TweenCam.Kill();
    if (zoomOutRoutine_) StopRoutine(zoomOutRoutine_);
    zoomOutRoutine_ = {};
    zoomOutCallBacks_.clear();
    SetDragging(false);

    Engine::GameObject* eye = CameraObject();
    const glm::vec3 forward = eye ? eye->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    const bool flyingOut = isZooming && !m_IsZoomIn;
    const glm::vec3 outTarget = m_ZoomPos;
    // Stepping back from the building along the view direction keeps it in the centre of the
    // picture.
    m_ZoomPos = pos - ZOOM_DISTANCE * forward;
    const glm::vec3 from = eye ? eye->GetTransform().Position() : m_ZoomPos;
    m_OriginDist = glm::distance(from, m_ZoomPos);
    // Three cases. From rest, the present position and size become the way home. During a
    // zoom-out, home is where that flight was heading. When already zoomed in on another building,
    // the stored home stays, so hopping between buildings still returns to the first starting
    // point.
    if (!isZooming) {
        m_CameraOldPos = from;
        m_CameraSize = m_CameraOldSizeIn = CurrentSize();
    } else if (flyingOut) {
        m_CameraOldPos = outTarget;  // where the zoom-out was going, not the building it left
    }
    m_IsZoomIn = true;
    isZooming = true;
    if (eye) {
        m_TweenCam = GetScene().Tweens().Move(*eye, m_ZoomPos, m_ZoomTime).SetLink(GetGameObject());
    }
}

// Ignored, callback included, when there is no zoom to leave. If a zoom-out is already waiting or
// flying, the callback joins the queue and the new delay has no effect.
void GameTouch::CameraZoomOut(float delayTime, const std::function<void()>& callBack) {
    if (!isZooming || isEnemyZoom || m_IsIntroOutro) return;
    const bool underWay = zoomOutRoutine_ || !m_IsZoomIn;
    if (callBack) zoomOutCallBacks_.push_back(callBack);
    if (underWay) return;
    zoomOutRoutine_ = StartRoutine(IEZoomOut(delayTime));
}

Engine::Routine GameTouch::IEZoomOut(float delayTime) {
    co_await Engine::WaitForSeconds{delayTime};
    // Cleared before the flight starts. Without a camera object the callbacks run inside this very
    // coroutine, and a CameraZoomIn from one of them would otherwise try to stop it.
    zoomOutRoutine_ = {};
    StartZoomOut();
}

void GameTouch::StartZoomOut() {
    m_TweenCam.Kill();
    Engine::GameObject* eye = CameraObject();
    // The two positions swap roles here: home becomes the target, and the present position the
    // point from which AdaptZoomSize measures.
    m_ZoomPos = m_CameraOldPos;
    m_CameraOldPos = eye ? eye->GetTransform().Position() : m_ZoomPos;
    m_CameraOldSizeOut = m_CameraSize = CurrentSize();
    m_OriginDist = glm::distance(m_CameraOldPos, m_ZoomPos);
    m_IsZoomIn = false;
    if (!eye) {
        EndZoomOut();
        return;
    }
    m_TweenCam = GetScene()
                     .Tweens()
                     .Move(*eye, m_ZoomPos, m_ZoomTime)
                     .SetLink(GetGameObject())
                     .OnComplete([this] { EndZoomOut(); });
}

void GameTouch::EndZoomOut() {
    isZooming = false;
    m_CameraSize = m_CameraOldSizeIn;
    SetCameraSize(m_CameraSize);
    // The queue is emptied before the calls, so a callback may start a new zoom and queue more
    // without disturbing this loop.
    const std::vector<std::function<void()>> callBacks = std::exchange(zoomOutCallBacks_, {});
    for (const std::function<void()>& callBack : callBacks) callBack();
}

// The delay before a zoom-out counts as flying; standing still in a close-up does not.
bool GameTouch::IsFlying() const {
    return m_TweenCam.IsActive() ||
           (zoomOutRoutine_ && GetScene().Routines().IsRunning(zoomOutRoutine_));
}

void GameTouch::Update() {
    const Varnel::Game* game = Game();
    if (!isEnable || m_IsIntroOutro || !game || game->gameState != GameState::Playing) return;
    if (isZooming) {
        AdaptZoomSize();
        return;
    }
    if (const IGameUI* ui = UI(); ui && ui->IsShowPopup()) return;
    const bool carryOn = GetScene().GetInput().IsMobile() ? HandleMobile() : HandleDesktop();
    if (!carryOn) return;
    // Level 0 gives MIN_ZOOM, 1 gives MAX_ZOOM and 0.5 the middle. It is skipped while a press has
    // not yet become a drag.
    m_CameraSize =
        std::clamp(MIN_ZOOM + m_cameraTargetZoomLevel * (MAX_ZOOM - MIN_ZOOM), MIN_ZOOM, MAX_ZOOM);
    SetCameraSize(m_CameraSize);
}

void GameTouch::AdaptZoomSize() {
    const Engine::GameObject* eye = CameraObject();
    if (m_IsZoomIn) {
        if (m_CameraSize <= MIN_ZOOM) return;
        const glm::vec3 at = eye ? eye->GetTransform().Position() : m_ZoomPos;
        // The share of the way still to go. With 5 of 20 units left it is 0.25, so the size is
        // MIN_ZOOM plus a quarter of the difference to the old size. A flight of no length goes
        // straight to MIN_ZOOM.
        const float ratio =
            m_OriginDist > 0.0f ? glm::distance(at, m_ZoomPos) / m_OriginDist : 0.0f;
        m_CameraSize = MIN_ZOOM + ratio * (m_CameraOldSizeIn - MIN_ZOOM);
    } else {
        if (m_CameraSize >= m_CameraOldSizeIn) return;
        const glm::vec3 at = eye ? eye->GetTransform().Position() : m_ZoomPos;
        // Here it is the share already covered, so the size grows from 0 to 1 towards the old
        // size; a flight of no length counts as finished.
        const float ratio =
            m_OriginDist > 0.0f ? glm::distance(at, m_CameraOldPos) / m_OriginDist : 1.0f;
        m_CameraSize = m_CameraOldSizeOut + ratio * (m_CameraOldSizeIn - m_CameraOldSizeOut);
    }
    SetCameraSize(m_CameraSize);
    m_touchAnchor = kNoAnchor;
}

bool GameTouch::HandleMobile() {
    const Engine::Input& input = GetScene().GetInput();
    const int count = input.TouchCount();
    if (count >= 2) {
        isMultiZoom = true;
        const float m = glm::distance(input.GetTouch(0).position, input.GetTouch(1).position);
        // 0 means there is no earlier distance: the first frame of a pinch only records one, so
        // the zoom does not jump.
        if (m_TouchScrollDistance != 0.0f) {
            m_cameraTargetZoomLevel = std::clamp(
                m_cameraTargetZoomLevel + (m - m_TouchScrollDistance) * PINCH_STEP, 0.0f, 1.0f);
        }
        m_TouchScrollDistance = m;
    } else {
        m_TouchScrollDistance = 0.0f;
        if (count == 0) isMultiZoom = false;
    }
    if (count == 1 && !input.PressOnInterface()) {
        return Drag(input.GetTouch(0).position, PAN_SENSITIVITY_MOBILE);
    }
    // Forgetting the anchor during a pinch makes the finger that stays down start a fresh drag,
    // not a leap from an old point.
    ReleasePointer();
    return true;
}

bool GameTouch::HandleDesktop() {
    const Engine::Input& input = GetScene().GetInput();
    const float w = input.MouseScrollDelta() * WHEEL_STEP;
    if (w != 0.0f) m_cameraTargetZoomLevel = std::clamp(m_cameraTargetZoomLevel - w, 0.0f, 1.0f);
    if (input.GetMouseButton(Engine::MouseButton::Left) && !input.PressOnInterface()) {
        return Drag(input.MousePosition(), PAN_SENSITIVITY_PC);
    }
    ReleasePointer();
    return true;
}

void GameTouch::ReleasePointer() {
    m_touchAnchor = kNoAnchor;
    SetDragging(false);
}

bool GameTouch::Drag(glm::vec2 p, float s) {
    if (m_touchAnchor.x != kNoAnchor.x) {
        m_CurrentPos = p;
        GamePlayGroup* gamePlay = GamePlay();
        if (!gamePlay || !gamePlay->isDragging) {
            // The anchor stays at the press point until the threshold is passed, so slow movement
            // adds up and a shaky tap does not pan.
            if (glm::distance(p, m_touchAnchor) > DRAG_THRESHOLD) SetDragging(true);
            return false;
        }
        if (Engine::GameObject* eye = CameraObject()) {
            Engine::Transform& transform = eye->GetTransform();
            const glm::vec3 f = transform.Forward();
            const glm::vec3 r = transform.Right();
            const glm::vec3 c = transform.Position();
            const float h = CurrentSize();
            const glm::vec2 d = m_touchAnchor - p;
            // The offset runs from the finger back to the anchor, so the ground follows the
            // finger: a drag to the right moves the camera left. Multiplying by the view size
            // makes the same drag cover twice the ground at twice the size.
            const float x = c.x + (d.y * f.x + d.x * r.x) * s * h;
            const float z = c.z + (d.y * f.z + d.x * r.z) * s * h;
            // Height is kept, and the limits need each minimum to be no greater than its maximum,
            // as std::clamp requires.
            transform.SetPosition({std::clamp(x, m_CameraData.minX, m_CameraData.maxX), c.y,
                                   std::clamp(z, m_CameraData.minZ, m_CameraData.maxZ)});
        }
    }
    // Moving the anchor along makes each frame pan only by the movement since the last one.
    m_touchAnchor = p;
    return true;
}

}  // namespace Varnel
