/*
 * Steps a list of animators that may join or leave while a step is running. Leaving only nulls a
 * slot, so positions hold during the pass, and the gaps are squeezed out before and after the
 * outermost step. A listed animator carries its slot number in systemIndex_, negative when it is
 * not listed.
 */
#include "engine/animation/animator_system.h"

#include "engine/animation/animator.h"
#include "engine/time.h"

namespace Engine {

void AnimatorSystem::Step() {
    Step(time_.DeltaTime());
}

void AnimatorSystem::Step(float deltaTime) {
    Compact();
    ++stepping_;
    const size_t count = animators_.size();  // those enabled during the pass wait a frame
    // Indexed, because an Add made inside a step can reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) animator->Step(deltaTime);
    }
    --stepping_;
    Compact();
}

size_t AnimatorSystem::Count() const {
    size_t count = 0;
    for (const Animator* animator : animators_) count += animator ? 1 : 0;
    return count;
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator.systemIndex_ >= 0) return;
    animator.systemIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.systemIndex_ < 0) return;
    animators_[static_cast<size_t>(animator.systemIndex_)] = nullptr;
    animator.systemIndex_ = -1;
    hasHoles_ = true;
}

// With slots A, null, C, C moves to slot 1, takes index 1, and the list shrinks to two.
void AnimatorSystem::Compact() {
    if (!hasHoles_ || stepping_ > 0) return;
    size_t kept = 0;
    for (Animator* animator : animators_) {
        if (!animator) continue;
        animator->systemIndex_ = static_cast<int>(kept);
        animators_[kept++] = animator;
    }
    animators_.resize(kept);
    hasHoles_ = false;
}

}  // namespace Engine
