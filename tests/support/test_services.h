#pragma once
// The services controller as the battle's tests start it: on its own object, with the tests'
// fixed keys and a store of the test's, registered.

namespace Engine {
class GameObject;
class StoredSettings;
}  // namespace Engine

#include "services/controller/services_def.h"

namespace Varnel {
class ServicesController;
}

namespace Testing {

// The services settings with the tests' fixed keys and the given store.
Varnel::ServicesDef TestServicesDef(Engine::StoredSettings& store);

Varnel::ServicesController& StartServices(Engine::GameObject& object,
                                          Engine::StoredSettings& store);

}  // namespace Testing
