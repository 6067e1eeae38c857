#pragma once
// A HUD with every part it shows, built from code under an interface object, so tests read its
// labels, buttons and countdowns as a player would see them.

#include "engine/fwd.h"

namespace Varnel {
class ScreenInGame;
}

namespace Testing {

// Under parent (which gets a RectTransform if it has none); the coin images are under the gold
// counter, as in the game's template. coinImages: how many the claim effect has.
Varnel::ScreenInGame& MakeHud(Engine::Scene& scene, Engine::GameObject& parent,
                              int coinImages = 12);

}  // namespace Testing
