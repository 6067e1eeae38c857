#pragma once
// JsonModule: the game's JSON service. Writes compact JSON with members in the order written;
// reads by member name. Empty or unreadable text reads as null, so FromJson gives no record.

#include "data/json_service.h"

namespace Varnel {

class JsonModule final : public IJsonService {
public:
    // Text that is not valid UTF-8 is written with replacement characters instead of failing.
    std::string WriteDocument(const JsonDocument& document) const override;
    JsonDocument ReadDocument(std::string_view text) const override;
};

}  // namespace Varnel
