/*
 * Exercises two registries that look objects up by class, together with the lookup, caching,
 * switching and click helpers of a behaviour base class. Pool::Get makes a missing record by
 * default, while Controllers::Get answers null. Components enter either registry through their own
 * locate call or by an explicit call, and the tests then compare addresses to prove that the same
 * object comes back.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/controllers.h"
#include "core/empty_controller.h"
#include "core/empty_group.h"
#include "core/game_behaviour.h"
#include "core/pool.h"
#include "engine/box_collider.h"
#include "engine/ui/button.h"
#include "tests/support/scene_fixture.h"

namespace {

using Varnel::Controllers;
using Varnel::Pool;

// The default of 42 tells a freshly made record from one that a test has changed.
struct Record {
    int value = 42;
};

// A small concrete behaviour that counts its enable and disable calls; it also serves as the host
// for the caching helpers.
class Counter : public Varnel::GameBehaviour {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// The tests rely on starting with empty registries: one expects a fresh 42 although another stores
// 7 in the same class of record.
class RegistriesTest : public Testing::SceneTest {};

TEST_F(RegistriesTest, PoolGetMakesTheRecordOnceAndKeepsIt) {
    Record* first = Pool::Get<Record>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 42);
    first->value = 7;
    EXPECT_EQ(Pool::Get<Record>(), first);
    EXPECT_EQ(Pool::Get<Record>()->value, 7);
}

TEST_F(RegistriesTest, PoolSetReplacesButHoldersKeepTheOldRecord) {
    auto old = std::make_shared<Record>();
    // Passed as a copy of the shared pointer, so the test keeps a share of its own until
    // old.reset().
    Pool::Set(old);
    Record* held = Pool::Get<Record>();
    auto replacement = std::make_shared<Record>();
    replacement->value = 1;
    Pool::Set(replacement);
    EXPECT_EQ(Pool::Get<Record>(), replacement.get());
    // Drops the test's share after the pool has moved on to the replacement. The raw pointer in
    // held stays valid only if the pool still keeps the replaced record.
    old.reset();
    EXPECT_EQ(held->value, 42);  // still alive for whoever held it
}

TEST_F(RegistriesTest, PoolRefusesNullsWithItsError) {
    Pool::Set(std::shared_ptr<Record>());
    // The cast gives the null a component type, which a bare nullptr would not carry. Both calls
    // must log, hence the count of 2.
    Pool::Set(nullptr, static_cast<Engine::Component*>(nullptr));
    EXPECT_EQ(log.Count("Cannot set null object to Pool"), 2u);
    EXPECT_EQ(Pool::Get<Record>()->value, 42);  // nothing was stored: a fresh default
}

TEST_F(RegistriesTest, PoolHoldsGroupsUnderTheirClassOrAnExplicitOne) {
    auto& group = Make("Group").AddComponent<Varnel::EmptyGroup>();
    group.LocateGroup();
    EXPECT_EQ(Pool::Get<Varnel::EmptyGroup>(), &group);
    auto& counter = Make("Screen").AddComponent<Counter>();
    // Here the caller names the class to file under, and Get<Counter> must find it by that same
    // type.
    Pool::Set(&typeid(Counter), &counter);
    EXPECT_EQ(Pool::Get<Counter>(), &counter);
}

TEST_F(RegistriesTest, ControllersGetIsNullWhenMissingOrDestroyed) {
    EXPECT_EQ(Controllers::Get<Varnel::EmptyController>(), nullptr);
    Engine::GameObject& object = Make("Controller");
    auto& controller = object.AddComponent<Varnel::EmptyController>();
    controller.LocateController();
    EXPECT_EQ(Controllers::Get<Varnel::EmptyController>(), &controller);
    scene.Destroy(object);
    // Carries out the destruction asked for above. The registry itself is not told to remove
    // anything, yet its next lookup must give null and not a dangling pointer.
    scene.ApplyDestroys();
    EXPECT_EQ(Controllers::Get<Varnel::EmptyController>(), nullptr);
}

TEST_F(RegistriesTest, ControllersAddNullIsLoggedAndStored) {
    auto& controller = Make("Controller").AddComponent<Varnel::EmptyController>();
    controller.LocateController();
    // The class is spelled out because nullptr gives the compiler nothing to deduce it from. The
    // null takes the place of the located controller, so the next Get does not return the earlier
    // one.
    Controllers::Add<Varnel::EmptyController>(nullptr);
    EXPECT_TRUE(log.Contains("add null controller"));
    EXPECT_EQ(Controllers::Get<Varnel::EmptyController>(), nullptr);
}

TEST_F(RegistriesTest, SingleGetRemembersAMissEvenAfterTheComponentArrives) {
    Engine::GameObject& object = Make("Coin");
    auto& coin = object.AddComponent<Counter>();
    EXPECT_EQ(coin.SingleGet<Engine::BoxCollider>(), nullptr);
    object.AddComponent<Engine::BoxCollider>();
    // The box is there by now, but the first answer was kept. Components must therefore be added
    // before the first SingleGet for their class.
    EXPECT_EQ(coin.SingleGet<Engine::BoxCollider>(), nullptr);
}

TEST_F(RegistriesTest, SingleGetChildFindsSwitchedOffDescendantsOnceAsked) {
    Engine::GameObject& object = Make("Coin");
    auto& coin = object.AddComponent<Counter>();
    Engine::GameObject& child = Make("Mesh", &object);
    auto& box = child.AddComponent<Engine::BoxCollider>();
    child.SetActive(false);
    EXPECT_EQ(coin.SingleGetChild<Engine::BoxCollider>(true), &box);
    // The repeat must give the same box as the first search.
    EXPECT_EQ(coin.SingleGetChild<Engine::BoxCollider>(true), &box);
}

TEST_F(RegistriesTest, SingleCreateIfNotExistBuildsOncePerKey) {
    auto& behaviour = Make("Barrack").AddComponent<Counter>();
    int calls = 0;
    // The text carries the number of the call, so a second build under the same key would show as
    // "made 2".
    const std::function<std::string()> make = [&calls] {
        return "made " + std::to_string(++calls);
    };
    std::string& first = behaviour.SingleCreateIfNotExist<std::string>(make, "");
    // Builder and key are accepted in either order, and the same key leads to the same stored
    // string.
    std::string& again = behaviour.SingleCreateIfNotExist<std::string>("", make);
    std::string& named = behaviour.SingleCreateIfNotExist<std::string>(make, "stages");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first, "made 1");
    // A new key runs the builder again, and the string returned earlier keeps its address and
    // text.
    EXPECT_EQ(named, "made 2");
    EXPECT_EQ(calls, 2);
}

using RegistriesDeathTest = RegistriesTest;

// The alias gives this suite a name ending in DeathTest, which GoogleTest runs ahead of the
// others.
TEST_F(RegistriesDeathTest, SingleCreateIfNotExistUnderAKeyOfAnotherClassStops) {
    auto& behaviour = Make("Barrack").AddComponent<Counter>();
    behaviour.SingleCreateIfNotExist<std::string>("levels", [] { return std::string("x"); });
    // The pattern leaves room around "string" because the printed name of that type differs
    // between compilers.
    EXPECT_DEATH((void)behaviour.SingleCreateIfNotExist<int>("levels", [] { return 1; }),
                 "'levels' holds .*string.* but was read as int");
}

TEST_F(RegistriesTest, SetObjectActiveSwitchesOnlyOnAChange) {
    Engine::GameObject& object = Make("Popup");
    auto& counter = object.AddComponent<Counter>();
    Varnel::GameBehaviour::SetObjectActive(&object, true);
    // The object starts switched on, so the one enable comes from adding the counter and the call
    // with true adds none.
    EXPECT_EQ(counter.enables, 1);
    EXPECT_EQ(counter.disables, 0);
    Varnel::GameBehaviour::SetObjectActive(&object, false);
    Varnel::GameBehaviour::SetObjectActive(&object, false);
    // Of the two calls with false, the second finds the object already off.
    EXPECT_EQ(counter.disables, 1);
    Varnel::GameBehaviour::SetObjectActive(nullptr, true);  // ignored
}

TEST_F(RegistriesTest, SetEventTwiceLeavesOnlyTheSecondAction) {
    auto& button = Make("Button").AddComponent<Engine::Button>();
    std::string pressed;
    Varnel::GameBehaviour::SetEvent(&button, [&pressed] { pressed += "first;"; });
    Varnel::GameBehaviour::SetEvent(&button, [&pressed] { pressed += "second;"; });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(pressed, "second;");
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
    // A null action also takes away the second one: the click is still accepted, but pressed stays
    // as it was.
    Varnel::GameBehaviour::SetEvent(&button, nullptr);  // a click that does nothing
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(pressed, "second;");
}

TEST_F(RegistriesTest, EmptyControllerAnswersOnlyNone) {
    Engine::GameObject& object = Make("Empty");
    auto& controller = object.AddComponent<Varnel::EmptyController>();
    controller.OnEventRaise("NONE", {});
    // An event it does not handle passes without adding to the "event none" count.
    controller.OnEventRaise("SAVE_DATA", {});
    EXPECT_EQ(log.Count("event none"), 1u);
    EXPECT_TRUE(controller.IsActive());
    // IsActive follows the state of the object that holds the controller.
    object.SetActive(false);
    EXPECT_FALSE(controller.IsActive());
}

}  // namespace
