#pragma once
// The scene's animators that are enabled on active objects, stepped once a frame by the frame
// loop after the tweens, by the scaled frame time.

#include <cstddef>
#include <vector>

#include "engine/fwd.h"

namespace Engine {

class Animator;

class AnimatorSystem {
public:
    explicit AnimatorSystem(const Time& time) : time_(time) {}
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Step();  // frame loop only
    void Step(float deltaTime);
    size_t Count() const;  // animators stepped

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    const Time& time_;
    std::vector<Animator*> animators_;  // holes while a step runs
    bool hasHoles_ = false;
    int stepping_ = 0;
};

}  // namespace Engine
