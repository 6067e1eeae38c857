/*
 * Forwards an animation key frame's integer to whichever callback is set.
 */
#include "battle/animation_event.h"

namespace Varnel {

void AnimationEvent::OnAnimationEvent(int param) {
    if (onAnimationEvent) onAnimationEvent(param);
}

}  // namespace Varnel
