/*
 * Checks how Engine::Instantiate copies an object tree and how TemplatePool hands such copies out,
 * takes them back and forgets them. The fixture registers Counter, a behaviour that counts its
 * callbacks, so that templates can fill its fields and clones can carry them over. LoadUnit
 * supplies a small template whose references point to itself, to its child and to another
 * template, which lets a test see which of them move to the clone. In the pool tests destruction
 * comes in two steps: Destroy queues an object, and ApplyDestroys frees it.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/template/component_registry.h"
#include "engine/template/instantiate.h"
#include "engine/template/template_pool.h"
#include "engine/ui/button.h"
#include "tests/support/template_fixture.h"

namespace {

using ::testing::ElementsAre;

// Counts its one-time and repeated calls, and looks around in Awake.
class Counter : public Engine::Behaviour {
public:
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    int state = 0;  // set by whoever uses the instance
    Engine::GameObject* partner = nullptr;
    Engine::BoxCollider* partnerBox = nullptr;
    std::vector<Engine::GameObject*> group;
    bool sawChildAtAwake = false;

    void Awake() override {
        ++awakes;
        // The box sits on the child, so it is found here only if the child was already made and
        // attached when Awake ran.
        sawChildAtAwake = GetGameObject().GetComponentInChildren<Engine::BoxCollider>() != nullptr;
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class TemplateCloneTest : public Testing::TemplateTest {
protected:
    TemplateCloneTest() {
        // Templates and clones reach these fields by the names given here. The call counts are
        // left out, as they belong to one instance and not to the template's data.
        Engine::ComponentRegistry::Instance()
            .Register<Counter>("Counter")
            .Field("state", &Counter::state)
            .Field("partner", &Counter::partner)
            .Field("partnerBox", &Counter::partnerBox)
            .Field("group", &Counter::group);
    }

    Engine::GameObject& LoadUnit() {
        // Loaded before the unit, whose group refers to it by name.
        LoadClean("effects/hit", R"({ "name": "Hit" })");
        return LoadClean("unit", R"({
            "name": "Unit",
            "components": [{ "type": "Counter", "partner": "Body",
                             "partnerBox": "Body", "group": [".", "Body", { "template": "effects/hit" }] }],
            "children": [{ "name": "Body", "transform": { "position": [0, 1, 0] },
                           "components": [{ "type": "BoxCollider" }] }] })");
    }
};

TEST_F(TemplateCloneTest, ReferencesInsideTheCloneFollowItAndOthersStay) {
    Engine::GameObject& unit = LoadUnit();
    Engine::GameObject& clone = Engine::Instantiate(unit);
    Engine::GameObject& body = *clone.Children()[0];
    const auto& counter = *clone.GetComponent<Counter>();

    EXPECT_NE(&clone, &unit);
    EXPECT_FALSE(clone.IsTemplateAsset());
    EXPECT_TRUE(clone.ActiveInHierarchy());
    EXPECT_EQ(body.Name(), "Body");
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(counter.partner, &body);
    EXPECT_EQ(counter.partnerBox, body.GetComponent<Engine::BoxCollider>());
    // "." and "Body" lie inside the copied tree and now point to the clone's own objects. The
    // third entry is another template, so it stays the same object.
    EXPECT_THAT(counter.group, ElementsAre(&clone, &body, library.Find("effects/hit")));
    EXPECT_NE(counter.GetInstanceID(), unit.GetComponent<Counter>()->GetInstanceID());
}

TEST_F(TemplateCloneTest, ASubtreeCloneKeepsReferencesOutsideIt) {
    Engine::GameObject& outside = Make("Outside");
    // Inactive, so that its clone is too and Awake does not run on it; the count of 0 at the end
    // depends on this.
    Engine::GameObject& source = MakeInactive("Source");
    Engine::GameObject& inner = Make("Inner", &source);
    auto& counter = source.AddComponent<Counter>();
    counter.partner = &outside;
    counter.group = {&inner, &outside};

    // The new parent is also an object the source refers to. Being outside the copied tree, it
    // must stay the same object in partner and in group.
    Engine::GameObject& clone = Engine::Instantiate(source, &outside);
    const auto& copied = *clone.GetComponent<Counter>();
    EXPECT_EQ(clone.Parent(), &outside);
    EXPECT_FALSE(clone.ActiveSelf()) << "the clone takes the original's own flag";
    EXPECT_EQ(copied.partner, &outside);
    EXPECT_THAT(copied.group, ElementsAre(clone.Children()[0], &outside));
    EXPECT_EQ(copied.awakes, 0);
}

TEST_F(TemplateCloneTest, AwakeRunsOnceTheWholeCloneExists) {
    Engine::GameObject& clone = Engine::Instantiate(LoadUnit());
    const auto& counter = *clone.GetComponent<Counter>();
    // Read straight after Instantiate, so Awake and OnEnable have to run before it returns, not on
    // a later frame.
    EXPECT_EQ(counter.awakes, 1);
    EXPECT_EQ(counter.enables, 1);
    EXPECT_TRUE(counter.sawChildAtAwake);
}

TEST_F(TemplateCloneTest, AButtonCloneHasNoneOfTheOriginalsListeners) {
    Engine::GameObject& source = Make("Ok");
    int clicks = 0;
    source.AddComponent<Engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
    Engine::GameObject& clone = Engine::Instantiate(source);
    // The listener was added to this one button at run time, so it stays there; a copied one would
    // make a click on the clone raise clicks as well.
    EXPECT_EQ(clone.GetComponent<Engine::Button>()->onClick.ListenerCount(), 0u);
}

TEST_F(TemplateCloneTest, PoolRoundTripKeepsOneTimeState) {
    Engine::GameObject& unit = LoadUnit();
    Engine::GameObject& parent = Make("Battlefield");
    Engine::TemplatePool& pool = scene.Templates();

    // glm::quat takes w first, so 1, 0, 0, 0 is the identity: no rotation.
    Engine::GameObject& first = pool.Take(unit, &parent, {2, 0, 3}, glm::quat(1, 0, 0, 0));
    auto& counter = *first.GetComponent<Counter>();
    counter.state = 7;
    EXPECT_EQ(first.Parent(), &parent);
    EXPECT_EQ(first.GetTransform().LocalPosition(), glm::vec3(2, 0, 3));
    EXPECT_EQ(pool.TemplateOf(first), &unit);

    EXPECT_TRUE(pool.Return(first));
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(pool.Return(first)) << "a second return changes nothing";
    // One free entry after two returns. Were the instance listed twice, two later calls of Take
    // could hand out the same object.
    EXPECT_EQ(pool.FreeCount(unit), 1);

    Engine::GameObject& again = pool.Take(unit, nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.Parent(), nullptr);
    EXPECT_TRUE(again.ActiveInHierarchy());
    // The first Take gives one Awake and one OnEnable, Return one OnDisable, the second Take
    // another OnEnable. As state survives the trip, whoever takes an instance has to reset what it
    // needs fresh.
    EXPECT_EQ(counter.awakes, 1);
    EXPECT_EQ(counter.enables, 2);
    EXPECT_EQ(counter.disables, 1);
    EXPECT_EQ(counter.state, 7) << "an instance keeps whatever state it had";

    Engine::GameObject& second = pool.Take(unit, nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(&second, &first) << "the one free instance was taken: a new clone";
    EXPECT_EQ(pool.InstanceCount(unit), 2);
}

TEST_F(TemplateCloneTest, PoolMakesInstancesInAdvanceAndForgetsDestroyedOnes) {
    Engine::GameObject& unit = LoadUnit();
    Engine::TemplatePool& pool = scene.Templates();
    pool.Create(unit, 3);
    EXPECT_TRUE(pool.HasPool(unit));
    EXPECT_EQ(pool.FreeCount(unit), 3);
    // The argument true includes inactive objects; the next search leaves them out and so finds
    // nothing.
    EXPECT_EQ(scene.FindObjectsOfType<Counter>(true).size(), 3u);
    EXPECT_TRUE(scene.FindObjectsOfType<Counter>().empty()) << "made switched off, never awake";
    for (Counter* counter : scene.FindObjectsOfType<Counter>(true)) EXPECT_EQ(counter->awakes, 0);

    Engine::GameObject& parent = Make("Lane");
    Engine::GameObject& taken = pool.Take(unit, &parent, {}, glm::quat(1, 0, 0, 0));
    pool.Return(taken);
    // A returned instance stays under the parent it was taken with, so destroying that parent
    // takes it along: of three made, two remain, both free.
    scene.Destroy(parent);  // the returned instance goes with its parent
    scene.ApplyDestroys();
    EXPECT_EQ(pool.InstanceCount(unit), 2);
    EXPECT_EQ(pool.FreeCount(unit), 2);

    Engine::GameObject& stranger = Make("Stranger");
    // The pool did not make this object, so it refuses it and does not switch it off.
    EXPECT_FALSE(pool.Return(stranger));
    EXPECT_TRUE(stranger.ActiveSelf());
}

TEST_F(TemplateCloneTest, PoolNeverHandsOutAnInstanceThatIsAboutToBeFreed) {
    Engine::GameObject& unit = LoadUnit();
    Engine::TemplatePool& pool = scene.Templates();
    Engine::GameObject& parent = Make("Lane");
    Engine::GameObject& taken = pool.Take(unit, &parent, {}, glm::quat(1, 0, 0, 0));
    pool.Return(taken);
    scene.Destroy(parent);  // queued: the returned instance goes at the end of the frame
    // The returned instance still counts as free, but its parent is queued for destruction.
    // Handing it out would give the caller an object that disappears at ApplyDestroys.
    Engine::GameObject& next = pool.Take(unit, nullptr, {}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(&next, &taken);
    // A reference cannot tell whether its object still exists; the handle can be looked up again
    // after the destroys.
    const Engine::ObjectHandle nextHandle = next.Handle();
    scene.ApplyDestroys();
    EXPECT_NE(scene.Resolve(nextHandle), nullptr);
}

}  // namespace

namespace {

// Left unregistered on purpose, so that cloning has no description of its fields to go by.
class Unlisted : public Engine::Component {};

using TemplateCloneDeathTest = TemplateCloneTest;

TEST_F(TemplateCloneDeathTest, CloningAnUnregisteredComponentNamesItsClass) {
    Engine::GameObject& source = Make("Source");
    source.AddComponent<Unlisted>();
    // The statement runs in a child process whose error output must match the pattern; the .*
    // leaves room for the namespace in front of the class name.
    EXPECT_DEATH(Engine::Instantiate(source), "register .*Unlisted with ComponentRegistry");
}

}  // namespace
