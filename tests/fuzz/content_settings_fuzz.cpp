// Feeds arbitrary text as settings/game_config.json to the game's content loader, over the
// shipped tables and catalogues. Nothing may crash, and the result is always usable.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/content_loader.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Logger::Instance().SetFilter(Engine::LogType::Exception);  // bad settings err
        return true;
    }();
    (void)quiet;
    static const std::filesystem::path contentDir = Engine::DefaultContentDir();
    const Varnel::ContentPage settings{"settings/game_config.json",
                                       std::string_view(reinterpret_cast<const char*>(data), size)};

    const Varnel::ContentLoadResult result = Varnel::LoadContent(contentDir, nullptr, &settings);
    for (const std::string& error : result.errors)
        ENGINE_CHECK(error.find(": ") != std::string::npos, "an error names its file and key");
    return 0;
}
