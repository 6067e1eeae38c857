/*
 * Exercises cloning, placing, reusing and returning template instances, and watches the effects
 * from outside through the scene's root count, the pool's free count and the captured log. A test
 * builds or loads a template, clones it and compares the clone with the origin, the parent or the
 * template. Reuse is shown by spoiling an instance, handing it back with Destroy and cloning
 * again: the pointer must be the same one, while the spoiled values must be gone.
 */
#include "core/template_helper.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/display/sprite_renderer.h"
#include "engine/template/template_pool.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/template_fixture.h"

namespace {

using Varnel::TemplateHelper;

class TemplateHelperTest : public Testing::TemplateTest {
protected:
    // The off-origin position and the 90 degree turn let a test tell a clone that copied the
    // template's placement from one set to the origin without rotation.
    Engine::GameObject& Coin() {
        return LoadClean("coin", R"({
            "name": "Coin", "transform": { "position": [5, 1, 0], "rotation": [0, 90, 0] },
            "components": [{ "type": "SpriteRenderer", "sprite": "gold" }] })");
    }
};

// A quaternion and its negation describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this limit accepts
// a difference of about half a degree.
bool SameRotation(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST_F(TemplateHelperTest, SetUpTemplateOfNothingLogsAndMakesNothing) {
    const size_t roots = scene.Roots().size();
    TemplateHelper::SetUpTemplate(nullptr);
    TemplateHelper::SetUpTemplate(nullptr, 4);
    // One message from each overload, with and without a count. Clone(nullptr) is called after
    // this line, so nothing it may log is counted here.
    EXPECT_EQ(log.Count("TemplateHelper.SetUpTemplate: the template is missing"), 2u);
    EXPECT_EQ(scene.Roots().size(), roots);
    EXPECT_EQ(TemplateHelper::Clone(nullptr), nullptr);
}

TEST_F(TemplateHelperTest, SetUpTemplateMakesInstancesThatCloneThenTakes) {
    Engine::GameObject& coin = Coin();
    TemplateHelper::SetUpTemplate(&coin, 2);
    // Counted after the set-up, so that an object newly made by Clone would show as a higher
    // number.
    const size_t roots = scene.Roots().size();
    Engine::GameObject* taken = TemplateHelper::Clone(&coin);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(scene.Roots().size(), roots) << "taken from the pool, not made anew";
    // Two were made and one was taken, which leaves 2 - 1 = 1.
    EXPECT_EQ(scene.Templates().FreeCount(coin), 1);
}

TEST_F(TemplateHelperTest, ClonePlacesAtTheOriginOrTheParentsLocalOrigin) {
    Engine::GameObject& coin = Coin();
    Engine::GameObject* top = TemplateHelper::Clone(&coin);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->ActiveInHierarchy());
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(top->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(SameRotation(top->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)));

    Engine::GameObject& parent = Make("Lane");
    // With the parent away from the origin, local and world placement can be told apart: a clone
    // left at the world origin would have the local position (-3, 0, -4).
    parent.GetTransform().SetPosition({3, 0, 4});
    Engine::GameObject* under = TemplateHelper::Clone(&coin, &parent);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->Parent(), &parent);
    EXPECT_EQ(under->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(under->GetTransform().Position(), glm::vec3(3, 0, 4));

    // The typed form hands back the clone's component instead of its object.
    auto* renderer = TemplateHelper::Clone<Engine::SpriteRenderer>(&coin);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite, "gold");
}

TEST_F(TemplateHelperTest, CloneTransformCopiesTheTemplatesWorldPlacement) {
    Engine::GameObject& holder = Make("Holder");
    // The holder's offset and turn make the marker's local placement differ from its world
    // placement. The marker's local x is 0 while the holder stands at x 10, so a parentless clone
    // given the local values would land far off.
    holder.GetTransform().SetPosition({10, 0, 0});
    holder.GetTransform().SetEulerAngles({0, 45, 0});
    Engine::GameObject& marker = MakeInactive("Marker", &holder);
    marker.GetTransform().SetLocalPosition({0, 2, 1});
    marker.GetTransform().SetLocalEulerAngles({30, 0, 0});

    Engine::GameObject* clone = TemplateHelper::CloneTransform(&marker);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), nullptr);
    // Compared with a tolerance because the marker's world position is worked out through the
    // holder's rotation, which brings rounding.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(clone->GetTransform().Position(),
                                           marker.GetTransform().Position(), 1e-4f)));
    EXPECT_TRUE(SameRotation(clone->GetTransform().Rotation(), marker.GetTransform().Rotation()));
}

TEST_F(TemplateHelperTest, CloneUiRectCopiesTheRectUnderTheTemplatesParent) {
    Engine::GameObject& list = Make("List");
    list.AddComponent<Engine::RectTransform>().sizeDelta = {600, 900};
    Engine::GameObject& entry = MakeInactive("Entry", &list);
    entry.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto& rect = entry.AddComponent<Engine::RectTransform>();
    rect.anchoredPosition3D = {10, -20, 5};
    rect.sizeDelta = {200, 50};

    Engine::GameObject* used = TemplateHelper::CloneUiRect(&entry);
    ASSERT_NE(used, nullptr);
    // Every value checked below is spoiled first, so that finding the template's values again
    // proves they were copied on reuse and are not left over from the first clone.
    used->GetComponent<Engine::RectTransform>()->anchoredPosition3D = {0, -300, 0};
    used->GetComponent<Engine::RectTransform>()->sizeDelta = {1, 1};
    used->GetTransform().SetLocalScale({2, 2, 2});
    TemplateHelper::Destroy(used);

    Engine::GameObject* clone = TemplateHelper::CloneUiRect(&entry);
    // The checks after this one mean something only for the same instance; a newly made object
    // would not show that old values are overwritten.
    ASSERT_EQ(clone, used) << "the returned instance is reused";
    const auto& cloneRect = *clone->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(clone->Parent(), &list);
    EXPECT_TRUE(clone->ActiveInHierarchy());
    EXPECT_EQ(clone->GetTransform().LocalScale(), glm::vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(cloneRect.anchoredPosition3D, glm::vec3(10, -20, 5));
    EXPECT_EQ(cloneRect.RectSize(), glm::vec2(200, 50));
}

TEST_F(TemplateHelperTest, CloneRendererGivesAReusedInstanceTheTemplatesSprite) {
    Engine::GameObject& coin = Coin();
    Engine::GameObject* used = TemplateHelper::Clone(&coin);
    // Three names keep the sources apart: "gold" is what the template was loaded with, "silver" is
    // left on the returned instance, and "gem" is what the template holds at the time of the
    // second clone.
    used->GetComponent<Engine::SpriteRenderer>()->sprite = "silver";
    TemplateHelper::Destroy(used);
    coin.GetComponent<Engine::SpriteRenderer>()->sprite = "gem";

    Engine::GameObject* clone = TemplateHelper::CloneRenderer(&coin);
    ASSERT_EQ(clone, used);
    EXPECT_EQ(clone->GetComponent<Engine::SpriteRenderer>()->sprite, "gem");
}

TEST_F(TemplateHelperTest, DestroyReturnsToThePoolOrDestroysAStranger) {
    Engine::GameObject& coin = Coin();
    Engine::GameObject* instance = TemplateHelper::Clone(&coin);
    TemplateHelper::Destroy(instance);
    // The pointer may still be used here because a returned instance is switched off and kept in
    // the pool.
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(scene.Templates().FreeCount(coin), 1);

    Engine::GameObject& stranger = Make("Stranger");
    // Taken before the destroy, since the reference must not be used once the object is gone,
    // while a handle can still be resolved and then gives null.
    const Engine::ObjectHandle handle = stranger.Handle();
    TemplateHelper::Destroy(&stranger);
    scene.ApplyDestroys();
    EXPECT_EQ(scene.Resolve(handle), nullptr);
    EXPECT_TRUE(log.Contains(
        "TemplateHelper.Destroy: 'Stranger' is not an instance of a template; destroyed instead"));
    // Has no expectation of its own: the call just has to return.
    TemplateHelper::Destroy(nullptr);
}

}  // namespace
