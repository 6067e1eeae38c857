/*
 * Loads one template that holds the core behaviours and compares their fields with the JSON. It
 * covers flags, numbers, vectors, enums given by name, lists of strings and references to objects.
 */
#include "core/core_components.h"

#include <gtest/gtest.h>

#include "core/auto_rotate.h"
#include "core/event_controller.h"
#include "core/loop_frames.h"
#include "core/static_objects_container.h"
#include "core/touch_rotate.h"
#include "tests/support/template_fixture.h"

namespace {

class CoreComponentsTest : public Testing::TemplateTest {
protected:
    // Registration ties the type names in a template to their classes, so it has to come before a
    // template is loaded.
    CoreComponentsTest() { Varnel::RegisterCoreComponents(); }
};

// "AutoRotate" and "Varnel.AutoRotate" are two different classes on the same object, so the prefix
// has to select the right one. Object fields hold names in the JSON and must resolve to the
// children, although those are listed after the components.
TEST_F(CoreComponentsTest, EditorFieldsOfTheCoreBehavioursLoadFromATemplate) {
    Engine::GameObject& root = LoadClean("core", R"({
        "components": [
            {"type": "EventController", "m_IsDontDestroy": true},
            {"type": "StaticObjectsContainer", "staticControllersParent": "Parent"},
            {"type": "AutoRotate", "Direction": [1, 0, 0], "Speed": 45},
            {"type": "Varnel.AutoRotate", "rotateVector": [0, 90, 0], "rotateSpace": "World"},
            {"type": "LoopFrames", "fps": 12, "listFrames": ["coin_0", "coin_1"]},
            {"type": "TouchRotate", "_bg": ["Parent", "Other"]}
        ],
        "children": [{"name": "Parent"}, {"name": "Other"}]
    })");
    EXPECT_TRUE(root.GetComponent<Varnel::EventController>()->m_IsDontDestroy);
    Engine::GameObject* parent = root.Children()[0];
    EXPECT_EQ(root.GetComponent<Varnel::StaticObjectsContainer>()->staticControllersParent, parent);
    EXPECT_EQ(root.GetComponent<::AutoRotate>()->Speed, 45.0f);
    EXPECT_EQ(root.GetComponent<::AutoRotate>()->Direction, glm::vec3(1, 0, 0));
    const auto* rotate = root.GetComponent<Varnel::AutoRotate>();
    EXPECT_EQ(rotate->rotateSpace, Varnel::AutoRotate::spaceEnum::World);
    EXPECT_EQ(rotate->rotateVector, glm::vec3(0, 90, 0));
    EXPECT_EQ(root.GetComponent<Varnel::LoopFrames>()->listFrames,
              (std::vector<std::string>{"coin_0", "coin_1"}));
    // The order of the references must follow the JSON list.
    EXPECT_EQ(root.GetComponent<Varnel::TouchRotate>()->_bg,
              (std::vector<Engine::GameObject*>{parent, root.Children()[1]}));
}

}  // namespace
