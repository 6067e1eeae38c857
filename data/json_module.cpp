/*
 * Turns bad text into replacement characters or a null document instead of an exception.
 */
#include "data/json_module.h"

namespace Varnel {

std::string JsonModule::WriteDocument(const JsonDocument& document) const {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

JsonDocument JsonModule::ReadDocument(std::string_view text) const {
    if (text.empty()) return nullptr;
    // With exceptions off, a failed parse returns a discarded value, mapped to null below.
    JsonDocument document = JsonDocument::parse(text, nullptr, false);
    return document.is_discarded() ? JsonDocument() : document;
}

}  // namespace Varnel
