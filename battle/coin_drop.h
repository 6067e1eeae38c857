#pragma once
// A coin thrown on the ground around a fallen enemy: it flies a short arc to its place, spins
// there and waits for a tap. A tap hands it to the game controller, which collects it with its
// neighbours; a coin left alone blinks after a minute and vanishes without paying.

#include <array>
#include <functional>

#include <glm/vec3.hpp>

#include "battle/base_component.h"
#include "core/play_ledger.h"
#include "engine/object_handle.h"

namespace Engine {
class BoxCollider;
class MeshRenderer;
}  // namespace Engine

namespace Varnel {

class CoinDrop : public BaseComponent {
public:
    static constexpr float FLIGHT_SECONDS = 0.5f;
    static constexpr float FLIGHT_RISE = 2.0f;   // the arc's middle point above the straight line
    static constexpr float SPIN_DEGREES = 1.0f;  // each frame, whatever the frame's length
    static constexpr float BLINK_SECONDS = 0.1f;

    int coinValue = 0;                                // gold paid when collected
    GoldSource goldSource = GoldSource::Coins;        // what paid it, for the reports
    static constexpr float CoinLifeDuration = 60.0f;  // seconds on the ground before blinking
    static constexpr int BlinkMaxCount = 10;          // it vanishes once it blinked more often
    int m_BlinkCount = 0;
    Engine::RoutineHandle m_DisappearRoutine;
    std::function<void()> m_OnCollectCoin;  // run when it is collected or vanishes

    Engine::BoxCollider* BoxCollider();    // its own, found once
    Engine::MeshRenderer* MeshRenderer();  // among its children, found once

    // Starts a coin worth value: from startPosition along a raised arc to endPosition in 0.5 s,
    // then the life-time routine.
    void Init(int value, glm::vec3 startPosition, glm::vec3 endPosition,
              std::function<void()> onCollectCoin);
    // The battlefield-object reset; no callback, no blinks, the collider and the mesh on again.
    void OnResetAll() override;
    // The tap: the collider goes off, then "GamePlay.COLLECT_COIN" with the coin as sender.
    void HandleMouseDown() override;
    // Off the field without paying: collider off, its tweens and routines stopped, the
    // callback, back to the pool.
    void CollectCoin();

    void Update() override;  // the spin

private:
    Engine::Routine Disappear();
    void ShowMesh(bool isShown);

    std::array<glm::vec3, 3> path_{};
};

}  // namespace Varnel
