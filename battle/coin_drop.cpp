/*
 * Runs a pooled coin from throw to removal. Init resets it, then starts the flight tween and the
 * life-time routine; a tap only raises an event, and both the collector and the expired routine
 * finish through CollectCoin.
 */
#include "battle/coin_drop.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "engine/box_collider.h"
#include "engine/display/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"

namespace Varnel {

Engine::BoxCollider* CoinDrop::BoxCollider() {
    return SingleGet<Engine::BoxCollider>();
}

Engine::MeshRenderer* CoinDrop::MeshRenderer() {
    return SingleGetChild<Engine::MeshRenderer>(true);
}

void CoinDrop::Init(int value, glm::vec3 startPosition, glm::vec3 endPosition,
                    std::function<void()> onCollectCoin) {
    // Must come first: the reset clears m_OnCollectCoin, which is set again at the end.
    OnResetAll();
    coinValue = value;
    GetTransform().SetPosition(startPosition);
    // From (0, 0, 0) to (4, 0, 2) the middle point is (2, 2, 1).
    path_ = {startPosition,
             (startPosition + endPosition) / 2.0f + glm::vec3(0.0f, FLIGHT_RISE, 0.0f),
             endPosition};
    GetScene().Tweens().Path(GetGameObject(), path_, FLIGHT_SECONDS).SetEase(Engine::Ease::Linear);
    m_DisappearRoutine = StartRoutine(Disappear());
    m_OnCollectCoin = std::move(onCollectCoin);
}

void CoinDrop::OnResetAll() {
    BaseComponent::OnResetAll();
    m_OnCollectCoin = nullptr;
    // A count of 11 left from an earlier life would end the next one after a single blink.
    m_BlinkCount = 0;
    if (Engine::BoxCollider* collider = BoxCollider()) {
        SetObjectActive(&collider->GetGameObject(), true);
    }
    // A coin that vanished went back to the pool hidden; the next splash takes it from there.
    ShowMesh(true);
}

void CoinDrop::HandleMouseDown() {
    if (Engine::BoxCollider* collider = BoxCollider()) {
        SetObjectActive(&collider->GetGameObject(), false);
    }
    Raise(GameEvents::CollectCoin{}, this);
}

void CoinDrop::CollectCoin() {
    if (Engine::BoxCollider* collider = BoxCollider()) {
        SetObjectActive(&collider->GetGameObject(), false);
    }
    GetScene().Tweens().KillTweensOf(GetGameObject());
    StopAllRoutines();
    m_DisappearRoutine = {};
    // Calling an empty std::function throws, hence the test.
    if (m_OnCollectCoin) m_OnCollectCoin();
    OnDestroyMe();
}

void CoinDrop::Update() {
    if (Engine::MeshRenderer* mesh = MeshRenderer()) {
        // Turns the mesh's own transform, apart from the flight; a full turn takes 360 frames.
        mesh->GetTransform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), SPIN_DEGREES,
                                    Engine::Space::Local);
    }
}

// The life time and every blink in one routine: the timing of a routine per blink, without a
// new routine every 0.2 s.
Engine::Routine CoinDrop::Disappear() {
    co_await Engine::WaitForSeconds(CoinLifeDuration);
    for (;;) {
        co_await Engine::WaitForSeconds(BLINK_SECONDS);
        ShowMesh(true);
        co_await Engine::WaitForSeconds(BLINK_SECONDS);
        ShowMesh(false);
        ++m_BlinkCount;
        // Tested after the increment, so the loop makes 11 passes of 0.2 s: the coin goes about
        // 62.2 s after Init, flight included.
        if (m_BlinkCount > BlinkMaxCount) break;
    }
    CollectCoin();
}

void CoinDrop::ShowMesh(bool isShown) {
    if (Engine::MeshRenderer* mesh = MeshRenderer()) mesh->enabled = isShown;
}

}  // namespace Varnel
