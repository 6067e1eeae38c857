/*
 * Animates a gold claim by reusing a fixed set of coin images in one tween sequence. Each coin
 * bursts from the start point, flies to the counter and adds an equal share to the label; the
 * sequence's end writes the exact total and runs the callback. A new claim first completes the one
 * in flight, because both use the same coins.
 */
#include "ui/effect_coin_claim.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/string_helper.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui/canvas_position.h"

namespace Varnel {

namespace {

constexpr float kFirstFlightExtra = 0.2f;  // seconds
constexpr float kLandingBase = 0.1f;
constexpr float kLandingPerCoin = 0.025f;
constexpr float kShrinkSeconds = 1.0f;

void ShowNumber(Engine::Label* label, int value) {
    if (label) label->text = StringHelper::GetNumber(value);
}

}  // namespace

void EffectCoinClaim::SpawnEffect(Engine::Label* txtMainMoney, glm::vec2 posEnd, int addMoney,
                                  int endMoney, std::function<void()> callback) {
    CompleteFlight();  // its coins are about to be reused: its gold lands first
    if (addMoney <= 0) {
        if (callback) callback();
        return;
    }
    // All coins go off first, since a small claim may use fewer than the last one did.
    for (Engine::RectTransform* coin : effectCoins) {
        if (coin) coin->GetGameObject().SetActive(false);
    }
    // No more coins than gold, so each is worth at least 1: a claim of 3 with 10 images flies 3.
    const int count = std::min(static_cast<int>(effectCoins.size()), addMoney);
    if (count == 0) {
        ShowNumber(txtMainMoney, endMoney);
        if (callback) callback();
        return;
    }
    // Integer division drops the remainder. Adding 100 to reach 500 with 8 coins gives steps of
    // 12, so the label runs from 400 to 496 and the final callback sets 500.
    const int step = addMoney / count;
    // Shared by the landing callbacks, which run after this function has returned.
    auto running = std::make_shared<int>(endMoney - addMoney);
    ShowNumber(txtMainMoney, *running);

    Engine::TweenSystem& tweens = GetScene().Tweens();
    Engine::Random& random = Engine::Random::Shared();
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence.SetLink(GetGameObject());
    for (int i = 0; i < count; ++i) {
        Engine::RectTransform* coin = effectCoins[static_cast<size_t>(i)];
        if (!coin) continue;
        Engine::GameObject& object = coin->GetGameObject();
        object.GetTransform().SetLocalScale(effectScale);
        if (scaleOnFly)
            sequence.Insert(0.0f, tweens.Scale(object, glm::vec3(0.0f), kShrinkSeconds));
        if (useWorldPostiion) {
            SetRootPosition(*coin, posStart);
        } else {
            coin->SetAnchoredPosition(posStart);
        }
        object.SetActive(true);
        // Every burst starts at time 0, but later coins take longer, which staggers the landings.
        // With 10 coins and allTimeSpawn 0.3, the first takes 0.2 s and the last 0.03 * 9 * 2 +
        // 0.2 = 0.74 s.
        const float d = (allTimeSpawn / static_cast<float>(count)) * static_cast<float>(i) * 2.0f +
                        kFirstFlightExtra;
        const glm::vec2 burst{random.Range(BURST_MIN_X, BURST_MAX_X),
                              random.Range(BURST_MIN_Y, BURST_MAX_Y)};
        // The target is measured from the anchored position just set, so it works for both kinds
        // of posStart.
        sequence.Insert(0.0f, tweens.AnchorPos(*coin, coin->AnchoredPosition() + burst, d)
                                  .SetEase(Engine::Ease::OutQuad));
        const float landing = kLandingBase + kLandingPerCoin * static_cast<float>(i);
        // Begins when this coin's burst ends, as both tweens move the same anchored position.
        sequence.Insert(d, tweens.AnchorPos(*coin, posEnd, landing)
                               .SetEase(Engine::Ease::OutQuad)
                               .OnComplete([txtMainMoney, running, step, &object] {
                                   *running += step;
                                   ShowNumber(txtMainMoney, *running);
                                   object.SetActive(false);
                               }));
    }
    sequence.OnComplete([txtMainMoney, endMoney, callback = std::move(callback)] {
        // Also makes up the share of any null coin skipped above.
        ShowNumber(txtMainMoney, endMoney);
        if (callback) callback();
    });
    flight_ = sequence;
}

void EffectCoinClaim::CompleteFlight() {
    // Passing true completes the sequence rather than dropping it, so the total and callback still
    // arrive.
    flight_.Kill(true);
}

}  // namespace Varnel
