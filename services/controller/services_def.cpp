/*
 * Builds the services definition of a run outside the editor from the build settings; the
 * event-log folder and the factories keep their empty defaults, for the caller to fill if needed.
 */
#include "services/controller/services_def.h"

#include "engine/log.h"

namespace Varnel {

ServicesDef ServicesDef::FromBuildSettings(const Engine::BuildSettings& settings,
                                           Engine::StoredSettings& store) {
    ServicesDef def;
    def.store = &store;
    def.security = SecurityPrefsDef::FromBuildSettings(settings);
    def.defaultServerUrl = settings.GetString(SERVER_URL_SETTING);
    def.locationUrl = settings.GetString(LOCATION_URL_SETTING);
    def.isEditor = false;
    def.adNetwork = LocalAdNetworkDef::FromBuildSettings(settings);
    return def;
}

}  // namespace Varnel
