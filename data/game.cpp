/*
 * Fetches the shared run-time Game from the Pool for behaviours, and measures a level's length
 * from its two optional timestamps.
 */
#include "data/game.h"

#include <chrono>

#include "core/game_behaviour.h"
#include "core/pool.h"

namespace Varnel {

Varnel::Game* GameBehaviour::Game() const {
    return Pool::Get<Varnel::Game>();
}

int Game::TimeFinishLevel() const {
    if (!timeStartLevel || !timeEndLevel) return 0;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(*timeEndLevel - *timeStartLevel).count());
}

}  // namespace Varnel
