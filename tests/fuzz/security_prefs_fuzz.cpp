// Feeds arbitrary stored entries to the decoding of protected values. Nothing may crash, a value
// that reads back must carry a matching check, and Base64 and the cipher must round-trip.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/base64.h"
#include "data/security_prefs.h"
#include "engine/check.h"
#include "engine/memory_stored_settings.h"

namespace {

Varnel::SecurityPrefsDef FuzzDef() {
    return {"0f1e2d3c4b5a69788796a5b4c3d2e1f0",
            "00112233445566778899aabbccddeeff",
            {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine::MemoryStoredSettings store;
    static Varnel::SecurityPrefs prefs(store, FuzzDef());
    static const std::string entry = prefs.EntryName("PlayerData");
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    store.SetString(entry, input);
    const std::string value = prefs.GetSecurityValue("PlayerData");
    if (!value.empty()) {
        const std::optional<std::string> plain = prefs.Decrypt(input);
        ENGINE_CHECK(plain && *plain == value + Varnel::SecurityPrefs::MakeHash(value),
                     "a value read back without its check");
    }
    if (const auto bytes = Varnel::DecodeBase64(input)) {
        ENGINE_CHECK(Varnel::DecodeBase64(Varnel::EncodeBase64(*bytes)) == bytes,
                     "Base64 does not round-trip");
    }
    ENGINE_CHECK(prefs.Decrypt(prefs.Encrypt(input)) == std::string(input),
                 "the cipher does not round-trip");
    return 0;
}
