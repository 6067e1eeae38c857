#pragma once
// Stand-in for the base of the screens and popups, until the interface code replaces it: showing
// one switches its object on.

#include "core/game_behaviour.h"

namespace Varnel {

class BaseUI : public GameBehaviour {
public:
    virtual void Show();  // switches its object on

protected:
    BaseUI() = default;
    BaseUI(const BaseUI&) = default;
};

}  // namespace Varnel
