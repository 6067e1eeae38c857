#pragma once
// The interface fixture with the shipped content: the balance tables and unit pictures in the
// configuration and the interface templates loaded.

#include <string>
#include <vector>

#include "engine/template/template_library.h"
#include "tests/ui/ui_fixture.h"

namespace Varnel {
class AllyBarrack;
class GameConfig;
class UIController;
}  // namespace Varnel

namespace Testing {

class UnitCardsTest : public UiTest {
protected:
    UnitCardsTest();

    // An instance of the shipped template under the interface group.
    Engine::GameObject& Instance(const char* templateName);
    template <class T>
    T& Popup(const char* templateName) {
        return *Instance(templateName).GetComponent<T>();
    }
    // The cards built again, then every screen and popup initialised, as at start-up.
    void BuildInterface();
    // A built barrack of the kind at level, selected, in the slot's first stage table.
    Varnel::AllyBarrack& SelectBarrack(Varnel::UnitType kind, int level);
    std::vector<const RaisedEvent*> Events(std::string_view name) const;

    Varnel::GameConfig& config;
    Varnel::UIController* controller = nullptr;
    Engine::TemplateLibrary library{scene};
};

}  // namespace Testing
