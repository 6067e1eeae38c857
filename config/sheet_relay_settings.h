#pragma once
// Where the import tool sends its page downloads: the spreadsheet relay, a web function that
// reads a spreadsheet page on the caller's behalf, and its access token. Both are build
// settings (content/settings/build.json, overridable by environment); the token is a secret and
// is never logged.

#include <string>

#include "engine/build_settings.h"

namespace VarnelModules {

struct SheetRelaySettings {
    std::string relayUrl;  // the relay's base address; the function is at EditorHelper::kRelayPath
    std::string token;     // the relay's access token
    std::string documentUrl;  // the spreadsheet service's document address, ending in "/"

    // "sheetRelayUrl", "sheetRelayToken", "sheetDocumentUrl".
    static SheetRelaySettings FromBuildSettings(const Engine::BuildSettings& settings);
};

}  // namespace VarnelModules
