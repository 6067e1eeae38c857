#pragma once
// Shows one of its alternatives at a time, the next one on every release of the pointer
// anywhere on the screen.

#include <vector>

#include "core/game_behaviour.h"

namespace Varnel {

class TouchRotate : public GameBehaviour {
public:
    std::vector<Engine::GameObject*> _bg;  // the alternatives

    void Update() override;

private:
    int _tapCount = 0;  // releases counted so far
};

}  // namespace Varnel
