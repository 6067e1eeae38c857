/*
 * Shows when references to objects and components stop reading their target. Pooled instances keep
 * their address when they are reused, so a reference has to notice the recycling and not just
 * compare pointers. Take and Return move an instance through the pool, and each return raises its
 * RecycleCount. Destroyed objects follow another path and stay readable until the frame ends.
 */
#include "engine/object_ref.h"

#include <gtest/gtest.h>

#include "engine/display/mesh_renderer.h"
#include "engine/display/renderer.h"
#include "engine/template/template_pool.h"
#include "tests/support/template_fixture.h"

namespace {

class ObjectRefTest : public Testing::TemplateTest {
protected:
    ObjectRefTest() {
        prefab.AddComponent<Engine::MeshRenderer>();
        prefab.MarkTemplateAsset();
    }
    // Takes an instance without a parent and with the identity rotation; glm's quaternion
    // constructor takes w first.
    Engine::GameObject& Take() {
        return scene.Templates().Take(prefab, nullptr, {}, glm::quat(1, 0, 0, 0));
    }
    // Initialised before the constructor body runs, so the body can already add components to it.
    Engine::GameObject& prefab = Make("soldier");
};

TEST_F(ObjectRefTest, AReferenceToARecycledObjectReadsEmptyInItsNextLife) {
    Engine::GameObject& soldier = Take();
    const Engine::ObjectRef object(soldier);
    const Engine::ComponentRef<Engine::MeshRenderer> mesh(
        soldier.GetComponent<Engine::MeshRenderer>());
    // Made from the derived reference and not from the object, so the conversion must carry over
    // whatever makes a reference expire.
    const Engine::ComponentRef<Engine::Renderer> base = mesh;  // as the base class
    EXPECT_EQ(object.Get(), &soldier);
    EXPECT_TRUE(mesh);
    EXPECT_EQ(base.Get(), soldier.GetComponent<Engine::MeshRenderer>());

    ASSERT_TRUE(scene.Templates().Return(soldier));
    EXPECT_EQ(soldier.RecycleCount(), 1u);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_FALSE(mesh);
    Engine::GameObject& again = Take();
    // The checks below mean something only if the address is the same: the old references must
    // read empty although their target is alive again in the same place.
    ASSERT_EQ(&again, &soldier);  // the same instance, reused
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(mesh.Get(), nullptr);
    EXPECT_EQ(base.Get(), nullptr);
    EXPECT_EQ(Engine::ObjectRef(again).Get(), &again);  // a fresh reference reads it

    scene.Templates().Return(again);
    scene.Templates().Return(again);  // already back: counted once
    // Three returns were made in this test but only two count, because the last found the instance
    // already in the pool.
    EXPECT_EQ(again.RecycleCount(), 2u);
}

TEST_F(ObjectRefTest, AReferenceToAPartOfARecycledInstanceReadsEmptyToo) {
    // Added to the prefab before the first Take, so that the instance is created with the child.
    Make("gate", &prefab).AddComponent<Engine::MeshRenderer>();
    Engine::GameObject& stage = Take();
    Engine::GameObject* gate = stage.Children().front();
    const Engine::ComponentRef<Engine::MeshRenderer> part(
        gate->GetComponent<Engine::MeshRenderer>());
    ASSERT_TRUE(scene.Templates().Return(stage));
    EXPECT_FALSE(part) << "pooled with its instance";
    Take();
    EXPECT_FALSE(part) << "nor in the instance's next life";
}

TEST_F(ObjectRefTest, AReferenceToADestroyedObjectReadsEmptyAfterTheFrame) {
    Engine::GameObject& tower = Make("tower");
    auto& mesh = tower.AddComponent<Engine::MeshRenderer>();
    const Engine::ComponentRef<Engine::MeshRenderer> ref(mesh);
    scene.Destroy(tower);
    // Destroy only marks the object; the component can still be reached for the rest of this
    // frame.
    EXPECT_EQ(ref.Get(), &mesh);  // until the end of the frame
    RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    Make("another");  // may take the freed slot
    // Even if the new object sits where the tower was, the old reference must not pick it up.
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ObjectRefTest, EmptyReferencesReadEmpty) {
    const Engine::ObjectRef object;
    const Engine::ComponentRef<Engine::MeshRenderer> none(nullptr);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_FALSE(none);
}

TEST_F(ObjectRefTest, UsingAnEmptyComponentRefIsAProgrammerError) {
    const Engine::ComponentRef<Engine::MeshRenderer> none;
    // The statement runs in a child process that has to die with "ComponentRef" in its error
    // output. Testing a reference or calling Get is the way to ask whether it is empty; the arrow
    // requires a target.
    EXPECT_DEATH((void)none->castShadows, "ComponentRef");
}

}  // namespace
