/*
 * Plays the effect and returns the object to its pool through a single timer, removal_, which both
 * methods cancel first.
 */
#include "battle/impact_effect.h"

#include "core/template_helper.h"
#include "engine/display/particle_effect.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"

namespace Varnel {

void ImpactEffect::SetDestroy() {
    if (m_PsEffect) m_PsEffect->Play();
    removal_.Kill(false);  // played again: the two seconds start afresh
    removal_ = GetScene()
                   .Tweens()
                   .CreateSequence()
                   .AppendInterval(LIFE_SECONDS)
                   .AppendCallback([this] { OnDestroyMe(); })
                   .SetLink(GetGameObject());
}

void ImpactEffect::OnDestroyMe() {
    // A direct call may come before the interval ends; the pending callback must not remove the
    // object a second time.
    removal_.Kill(false);
    TemplateHelper::Destroy(&GetGameObject());
}

}  // namespace Varnel
