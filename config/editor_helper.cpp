#include "config/editor_helper.h"

#include <string>

#include <nlohmann/json.hpp>

namespace VarnelModules::EditorHelper {

Engine::WebRequestDef GetWebRequestCsvFromAuthUrl(std::string_view url,
                                                  const SheetRelaySettings& relay) {
    std::string address = relay.relayUrl;
    while (!address.empty() && address.back() == '/') address.pop_back();
    address += kRelayPath;
    const nlohmann::ordered_json body = {
        {"token", relay.token}, {"sheetUrl", std::string(url)}, {"format", "jsonarray"}};
    // Replace, not throw, should the address hold bytes that are no UTF-8.
    Engine::WebRequestDef def = Engine::WebRequest::PostJson(
        std::move(address), body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    def.sameOriginRedirectsOnly = true;  // the body holds the relay's token
    return def;
}

}  // namespace VarnelModules::EditorHelper
