#pragma once
// SecurePrefsModule: the protected storage service. Every value is stored as a protected string
// (SecurityPrefs); a missing, empty or tampered entry reads as the caller's default.

#include "data/security_prefs.h"
#include "data/store_data_service.h"

namespace Varnel {

class SecurePrefsModule final : public StoreDataService<SecurityPrefs> {
public:
    // The store and the JSON service must outlive the module.
    SecurePrefsModule(Engine::StoredSettings& store, const IJsonService& json,
                      const SecurityPrefsDef& def)
        : StoreDataService(json, store, def) {}

    const SecurityPrefs& Security() const { return store_; }
};

}  // namespace Varnel
