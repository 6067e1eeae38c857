/*
 * Empties the save record only after the settings file has been copied, and reports a failed step
 * as text in the result.
 */
#include "data/start_over.h"

#include <fmt/format.h>

#include "data/data_service.h"
#include "data/stored_keys.h"
#include "engine/sqlite_stored_settings.h"

namespace Varnel {

StartOverResult StartOver(Engine::SqliteStoredSettings& store, IDataService& secure) {
    StartOverResult result;
    if (!store.IsPersistent() || store.IsReadOnly()) {
        result.error = fmt::format("cannot change {}", store.File().string());
        return result;
    }
    std::error_code error;
    result.aside = store.CopyAside("reset", error);
    // An empty path means the copy failed, so the function returns before the record is touched.
    if (result.aside.empty()) {
        result.error = fmt::format("cannot copy {} aside: {}; nothing was changed",
                                   store.File().string(), error.message());
        return result;
    }
    secure.SetString(StoredKeys::PLAYER_DATA_KEY, "");
    // After a failed save the result carries both the error and the copy's path.
    if (!store.Save()) result.error = fmt::format("cannot save {}", store.File().string());
    return result;
}

}  // namespace Varnel
