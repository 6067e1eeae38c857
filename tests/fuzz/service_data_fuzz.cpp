// Feeds arbitrary text to the reading of the services record. Nothing may crash, and a record
// that reads must write a document that reads again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/json_module.h"
#include "engine/check.h"
#include "services/revenue/service_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Varnel::JsonModule json;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const auto record = json.FromJson<Varnel::ServiceData>(input);
    if (!record) return 0;
    const std::string written = json.ToJson(*record);
    ENGINE_CHECK(json.FromJson<Varnel::ServiceData>(written), "a written record must read back");
    return 0;
}
