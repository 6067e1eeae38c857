#pragma once
// PrefsModule: the plain storage service, values stored as they are in the platform's settings.

#include "data/store_data_service.h"
#include "engine/stored_settings.h"

namespace Varnel {

class PrefsModule final : public StoreDataService<Engine::StoredSettings&> {
public:
    // The store and the JSON service must outlive the module.
    PrefsModule(Engine::StoredSettings& store, const IJsonService& json)
        : StoreDataService(json, store) {}
};

}  // namespace Varnel
