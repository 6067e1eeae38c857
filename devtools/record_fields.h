#pragma once
// The plain fields (switches, numbers, texts) of the game record and the save record, in their
// declared order, as the developer panel edits them. Both records live in Pool for the run.

#include <vector>

#include "devtools/cheat_code.h"

namespace Varnel {
class Game;
class PlayerSecret;
}  // namespace Varnel

namespace VarnelModules {

std::vector<CheatCode::ObjectField> GameFields(Varnel::Game& game);
std::vector<CheatCode::ObjectField> PlayerSecretFields(Varnel::PlayerSecret& record);

}  // namespace VarnelModules
