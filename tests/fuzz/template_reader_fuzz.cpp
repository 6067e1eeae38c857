// Feeds arbitrary text to the template reader. Nothing may crash or overflow the stack: bad JSON,
// numbers out of range, deep nesting and wrong shapes are error lines, and a template is either
// kept whole or not at all.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/check.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/template/engine_components.h"
#include "engine/template/template_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Engine::Logger::Instance().SetFilter(Engine::LogType::Exception);  // every input errs
        Engine::RegisterEngineComponents();
        return true;
    }();
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::TemplateLibrary library(scene);
    const Engine::TemplateLoadResult result = library.LoadText("fuzz", input, "fuzz.json");
    ENGINE_CHECK((result.root != nullptr) == (library.Find("fuzz") != nullptr),
                 "a template is kept exactly when it is usable");
    if (!result.root) ENGINE_CHECK(!result.errors.empty(), "an unusable template says why");
    return 0;
}
