#include "app/demo_components.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene.h"
#include "engine/template/component_registry.h"
#include "engine/tween/tween_system.h"

namespace {
const int kMoving = Engine::Animator::StringToHash("Moving");
const int kAttack = Engine::Animator::StringToHash("Attack");
}  // namespace

void DemoPatrol::Start() {
    Walk();
}

void DemoPatrol::OnDisable() {
    GetScene().Tweens().KillTweensOf(GetGameObject());
}

void DemoPatrol::Walk() {
    if (wayPoints.empty()) return;
    if (auto* animator = GetComponent<Engine::Animator>()) animator->SetBool(kMoving, true);
    walk_ = GetScene()
                .Tweens()
                .Path(GetGameObject(), wayPoints, walkSeconds)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([this] { Arrive(); });
}

void DemoPatrol::Arrive() {
    ++legs_;
    std::ranges::reverse(wayPoints);  // the next walk goes back
    if (auto* animator = GetComponent<Engine::Animator>()) {
        animator->SetBool(kMoving, false);
        animator->SetTrigger(kAttack);
    }
}

void DemoPatrol::OnAnimationEvent(int value) {
    if (value != 1) return;
    ++hits_;
    Engine::Sequence rest = GetScene().Tweens().CreateSequence();
    rest.AppendInterval(restSeconds).AppendCallback([this] { Walk(); });
    rest.SetLink(GetGameObject());
}

void RegisterDemoComponents() {
    Engine::ComponentRegistry::Instance()
        .Register<DemoPatrol>("DemoPatrol")
        .Field("wayPoints", &DemoPatrol::wayPoints)
        .Field("walkSeconds", &DemoPatrol::walkSeconds)
        .Field("restSeconds", &DemoPatrol::restSeconds);
}
