#pragma once
// IJsonService: turns records into JSON text and back. Documents keep their members in the order
// written, so a record's members appear in declared order; a record type provides
// to_json/from_json for JsonDocument (nlohmann's ADL hooks, found in the record's namespace).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Varnel {

using JsonDocument = nlohmann::ordered_json;

class IJsonService {
public:
    virtual ~IJsonService() = default;

    virtual std::string WriteDocument(const JsonDocument& document) const = 0;  // compact; no throw
    // Null for empty or unreadable text; never throws.
    virtual JsonDocument ReadDocument(std::string_view text) const = 0;

    template <class T>
    std::string ToJson(const T& value) const {
        return WriteDocument(JsonDocument(value));
    }

    // Nullopt when the text gives null or does not convert to T.
    template <class T>
    std::optional<T> FromJson(std::string_view text) const {
        const JsonDocument document = ReadDocument(text);
        if (document.is_null()) return std::nullopt;
        try {
            return document.template get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
};

}  // namespace Varnel
