#include "services/controller/services_def.h"

#include "engine/log.h"
#include "services/support/support_file.h"

namespace Varnel {

ServicesDef ServicesDef::FromBuildSettings(const Engine::BuildSettings& settings,
                                           Engine::StoredSettings& store) {
    ServicesDef def;
    def.store = &store;
    def.security = SecurityPrefsDef::FromBuildSettings(settings);
    def.defaultServerUrl = settings.GetString(SERVER_URL_SETTING);
    def.locationUrl = settings.GetString(LOCATION_URL_SETTING);
    def.remote.url = settings.GetString(RemoteSettingsDef::URL_SETTING);
    def.supportCipher = SupportCipher::FromBuildSettings(settings);
    def.storeUrl = settings.GetString(STORE_URL_SETTING);
    def.attAnalyticsUrl = settings.GetString(ATT_ANALYTICS_URL_SETTING);
    def.isEditor = false;
    def.adNetwork = LocalAdNetworkDef::FromBuildSettings(settings);
    return def;
}

}  // namespace Varnel
