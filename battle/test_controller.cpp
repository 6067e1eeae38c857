/*
 * Simulates how often an ally lives through two enemy hits, and joins the controller list and the
 * game events as a harness. TestEaseFunction depends on the public fields and the shared random
 * generator and reports only to the log. The event handling does not feed into it.
 */
#include "battle/test_controller.h"

#include <fmt/format.h>

#include "core/controllers.h"
#include "core/event_list.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"

namespace Varnel {

namespace {

constexpr float kNewGameDelay = 0.5f;  // seconds

}  // namespace

void TestController::LocateController() {
    Controllers::Add(this);
}

bool TestController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void TestController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::NONE) {
        Engine::Debug::Log("event none");
    } else if (gameEvent == EventList::GamePlay::NEW_GAME) {
        // A hook for trying things at the start of a level; it does nothing by default.
        GetScene().Tweens().CreateSequence().AppendInterval(kNewGameDelay).AppendCallback([] {});
    }
}

void TestController::TestEaseFunction() {
    if (totalIterate <= 0) {
        Engine::Debug::LogError(fmt::format(
            "TestController.TestEaseFunction: totalIterate is {}; it needs at least one draw",
            totalIterate));
        return;
    }
    Engine::Random& random = Engine::Random::Shared();
    // With percents 0.8 and 1.2, an eased value of 0.5 gives a factor of 1.0. Each call advances
    // the shared generator.
    const auto draw = [&] {
        const float t = Engine::Evaluate(attackEase, random.Value());
        return minAttackPercent + (maxAttackPercent - minAttackPercent) * t;
    };
    int survived = 0;
    double firstSum = 0.0;
    for (int i = 0; i < totalIterate; ++i) {
        const float first = draw();
        const float second = draw();
        firstSum += first;
        // Strict: factors summing to 2.0 with damage 50 deal 100, which 101 hit points survive and
        // 100 do not.
        if ((first + second) * static_cast<float>(enemyDamage) < static_cast<float>(allyHp)) {
            ++survived;
        }
    }
    Engine::Debug::LogError(fmt::format("TestEaseFunction: {}% of {} draws survive",
                                        100.0 * survived / totalIterate, totalIterate));
    Engine::Debug::LogError(
        fmt::format("TestEaseFunction: average first factor {}", firstSum / totalIterate));
}

}  // namespace Varnel
