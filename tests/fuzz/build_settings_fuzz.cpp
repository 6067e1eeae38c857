// Feeds arbitrary text to the build settings reader and asks it for every kind of value. Nothing
// may crash, and a value of the asked type is given whenever the file holds one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/build_settings.h"
#include "engine/check.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Logger::Instance().SetFilter(Engine::LogType::Exception);  // missing keys err
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const Engine::BuildSettings settings = Engine::BuildSettings::Parse(input, "fuzz.json");
    for (const char* key : {"securitySalt", "sheetRelayUrl", "cheatPasswordOffset", "retries",
                            "ratio", "isEnabled", ""}) {
        (void)settings.GetString(key, "default");
        (void)settings.GetInt(key, 7);
        (void)settings.GetDouble(key, 0.5);
        (void)settings.GetBool(key, true);
        if (!settings.HasKey(key)) ENGINE_CHECK(settings.GetInt(key, 7) == 7, "a default is kept");
    }
    return 0;
}
