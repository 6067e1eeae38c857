#pragma once
// A live scene with the engine's components registered and a template library over it.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/template/engine_components.h"
#include "engine/template/template_library.h"
#include "tests/support/scene_fixture.h"

namespace Testing {

class TemplateTest : public SceneTest {
protected:
    TemplateTest() { Engine::RegisterEngineComponents(); }

    // A template that must load without a single error.
    Engine::GameObject& LoadClean(const std::string& name, std::string_view json) {
        Engine::TemplateLoadResult result = library.LoadText(name, json, name + ".json");
        EXPECT_TRUE(result.errors.empty()) << result.errors.front();
        EXPECT_NE(result.root, nullptr) << name;
        return *result.root;
    }

    Engine::TemplateLibrary library{scene};
};

}  // namespace Testing
