// Feeds arbitrary text to the reading of the save record. Nothing may crash, and a record that
// reads must write a document that reads back to the same record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/json_module.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Varnel::JsonModule json;
    static const bool quiet = [] {
        Engine::Logger::Instance().SetFilter(Engine::LogType::Error);  // bad members warn
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const auto record = json.FromJson<Varnel::PlayerSecret>(input);
    if (!record) return 0;
    const std::string written = json.ToJson(*record);
    const auto again = json.FromJson<Varnel::PlayerSecret>(written);
    ENGINE_CHECK(again, "a written record must read back");
    ENGINE_CHECK(json.ToJson(*again) == written, "a written record must read back unchanged");
    return 0;
}
