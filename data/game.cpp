#include "data/game.h"

#include <chrono>

namespace Varnel {

int Game::TimeFinishLevel() const {
    if (!timeStartLevel || !timeEndLevel) return 0;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(*timeEndLevel - *timeStartLevel).count());
}

}  // namespace Varnel
