/*
 * Fills a services settings record around the caller's store and starts a ServicesController on
 * the caller's object with it.
 */
#include "tests/support/test_services.h"

#include "engine/game_object.h"
#include "services/controller/services_controller.h"

namespace Testing {

Varnel::ServicesDef TestServicesDef(Engine::StoredSettings& store) {
    Varnel::ServicesDef def;
    def.store = &store;
    def.security = {"0f1e2d3c4b5a69788796a5b4c3d2e1f0",
                    "00112233445566778899aabbccddeeff",
                    {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}};
    return def;
}

Varnel::ServicesController& StartServices(Engine::GameObject& object,
                                          Engine::StoredSettings& store) {
    auto& services = object.AddComponent<Varnel::ServicesController>();
    // Setup comes before LocateController, so the controller already has its settings when it is
    // located.
    services.Setup(TestServicesDef(store));
    services.LocateController();
    return services;
}

}  // namespace Testing
