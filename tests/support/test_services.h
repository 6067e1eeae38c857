#pragma once
// The services controller as the battle's tests start it: on its own object, with the tests'
// fixed keys and a store of the test's, registered.

namespace Engine {
class GameObject;
class StoredSettings;
}  // namespace Engine

namespace Varnel {
class ServicesController;
}

namespace Testing {

Varnel::ServicesController& StartServices(Engine::GameObject& object,
                                          Engine::StoredSettings& store);

}  // namespace Testing
