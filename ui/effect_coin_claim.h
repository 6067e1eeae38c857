#pragma once
// Coins flying into a gold counter when a reward is claimed: they burst out around the start,
// then fly one after another to the counter, each adding its share to the label as it lands.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_fwd.h"

namespace Varnel {

class EffectCoinClaim : public Engine::Behaviour {
public:
    static constexpr float BURST_MIN_X = -350.0f, BURST_MAX_X = 400.0f;  // canvas units
    static constexpr float BURST_MIN_Y = -300.0f, BURST_MAX_Y = 300.0f;

    std::vector<Engine::RectTransform*> effectCoins;  // reused for every claim
    bool useWorldPostiion = false;  // posStart is a place in the canvas root, not anchored
    float velocityCoinMove = 10.0f;
    float allTimeSpawn = 0.3f;  // seconds, spreads the coins' first flights
    glm::vec3 effectScale{1.0f};
    bool scaleOnFly = false;  // each coin shrinks to 0 in 1 s while it flies
    glm::vec2 posStart{0.0f, -960.0f};

    void SetPosStart(glm::vec2 start) { posStart = start; }
    // The label counts from endMoney - addMoney up to endMoney as the coins land, then callback.
    // Nothing to add: callback at once, the label untouched. No coin images: the label shows
    // endMoney and callback runs at once.
    void SpawnEffect(Engine::Label* txtMainMoney, glm::vec2 posEnd, int addMoney, int endMoney,
                     std::function<void()> callback);
    bool IsFlying() const { return flight_.IsActive(); }
    // Lands every coin now: the label shows the end value and the callback runs, as when the
    // flight ends by itself. Nothing while no coin flies.
    void CompleteFlight();

private:
    Engine::Sequence flight_;
};

}  // namespace Varnel
