#pragma once
// The authenticated page download of the import tool: a request to the spreadsheet relay.

#include <string_view>

#include "config/sheet_relay_settings.h"
#include "engine/web_request.h"

namespace VarnelModules::EditorHelper {

inline constexpr std::string_view kRelayPath = "/google-sheets-middleman";

// A POST to the relay's function with the JSON body {"token", "sheetUrl": url, "format":
// "jsonarray"} and Content-Type application/json; the caller sends it. The relay answers a JSON
// array of rows, each an array of cell texts.
Engine::WebRequestDef GetWebRequestCsvFromAuthUrl(std::string_view url,
                                                  const SheetRelaySettings& relay);

}  // namespace VarnelModules::EditorHelper
