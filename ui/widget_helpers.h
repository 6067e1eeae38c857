#pragma once
// Small null-tolerant setters for the editor references of the game's popups and cards: a
// reference the template leaves out is skipped, as the editor would allow.

#include <string>
#include <string_view>

#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"

namespace Varnel {

class GameBehaviour;
class UnitImageConfig;

void SetShown(Engine::GameObject* object, bool isShown);    // switched only when it differs
void SetShown(Engine::Component* component, bool isShown);  // its object
void SetText(Engine::Label* label, std::string_view text);
void SetSprite(Engine::Image* image, std::string_view sprite);
// The kind's names and pictures; null (logged) when the catalogue has none. None has none and
// is not asked for: callers treat it as a mystery kind.
const UnitImageConfig* UnitImage(const GameBehaviour& behaviour, UnitType type);

}  // namespace Varnel
