#pragma once
// Holds the controllers that live across scene loads, as children of staticControllersParent.

#include "engine/component.h"

namespace Varnel {

class StaticObjectsContainer : public Engine::Behaviour {
public:
    Engine::GameObject* staticControllersParent = nullptr;
};

}  // namespace Varnel
