#pragma once
// A new game on the stored settings: the settings file is copied aside first
// (settings.db.reset.<UTC time>), then the save record is emptied and saved, so the next load
// starts a fresh record. Consent, the A/B groups and the services record stay, as with the
// developer panel's reset that keeps the A/B test.

#include <filesystem>
#include <string>

namespace Engine {
class SqliteStoredSettings;
}

namespace Varnel {

class IDataService;

struct StartOverResult {
    std::filesystem::path aside;  // the copy of the old game
    std::string error;            // empty on success; else nothing was changed, or not saved
};

// `secure` is the protected service over `store`.
StartOverResult StartOver(Engine::SqliteStoredSettings& store, IDataService& secure);

}  // namespace Varnel
