/*
 * Maps three named build settings onto the fields of the relay settings, taking each text as the
 * settings lookup returns it.
 */
#include "config/sheet_relay_settings.h"

namespace VarnelModules {

SheetRelaySettings SheetRelaySettings::FromBuildSettings(const Engine::BuildSettings& settings) {
    SheetRelaySettings relay;
    relay.relayUrl = settings.GetString("sheetRelayUrl");
    relay.token = settings.GetString("sheetRelayToken");
    relay.documentUrl = settings.GetString("sheetDocumentUrl");
    return relay;
}

}  // namespace VarnelModules
