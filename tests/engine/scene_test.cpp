/*
 * Checks the life of scene objects and their behaviours: the order of lifecycle calls, how
 * activity passes down the hierarchy, deferred destruction, and searches. Probe behaviours append
 * tagged entries to a shared journal, and each lifecycle test compares the journal with an exact
 * sequence. Awake and OnEnable come inside AddComponent or SetActive, while Start and the update
 * calls need RunFrames. Tests often clear the journal after setup, so that it holds only the calls
 * under test.
 */
#include "engine/scene.h"

#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Writes every lifecycle call it receives as "<tag>.<call>".
class Probe : public Engine::Behaviour {
public:
    // Probes of one test share a journal, so their entries interleave in the order of the calls
    // and the tag tells them apart.
    Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEndOfFrame() override { Note("OnEndOfFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* call) { journal_.push_back(tag_ + "." + call); }
    Journal& journal_;
    std::string tag_;
};

// Only the calls a test looks at, so frames don't flood the journal.
class UpdateProbe : public Engine::Behaviour {
public:
    UpdateProbe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { journal_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(tag_ + ".OnEnable"); }
    void Start() override { journal_.push_back(tag_ + ".Start"); }
    void Update() override { journal_.push_back(tag_ + ".Update"); }
    void OnDisable() override { journal_.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { journal_.push_back(tag_ + ".OnDestroy"); }

private:
    Journal& journal_;
    std::string tag_;
};

// Overrides no per-frame call, which makes it the empty case for FrameCallsOf and a silent
// component for the searches.
class StartOnly : public Engine::Behaviour {
public:
    void Start() override {}
};
// Declares no override of its own, so its Update comes purely from the base class.
class InheritsUpdate : public UpdateProbe {
public:
    using UpdateProbe::UpdateProbe;
};

// Runs an action from its Update, once.
class OnUpdate : public Engine::Behaviour {
public:
    explicit OnUpdate(std::function<void()> action) : action_(std::move(action)) {}
    void Update() override {
        // The exchange empties action_ before the call, so a later Update finds nothing to run.
        // The local copy also keeps the callable alive while it runs, whatever the action does to
        // this component.
        if (auto action = std::exchange(action_, {})) action();
    }

private:
    std::function<void()> action_;
};

// Adds a journal to the scene fixture. Every test gets a new fixture, so the journal starts empty.
class SceneLifecycle : public Testing::SceneTest {
protected:
    Journal journal;
};

TEST_F(SceneLifecycle, AwakeAndEnableAtOnceThenStartBeforeTheFirstUpdate) {
    Engine::GameObject& object = scene.CreateObject("probe");
    object.AddComponent<Probe>(journal, "p");
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));
    journal.clear();

    // A 0.02 s frame is expected to hold exactly one fixed step, which makes the full sequence
    // predictable. Start comes even before FixedUpdate.
    RunFrames(1, 0.02f);
    EXPECT_THAT(journal, ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate",
                                     "p.OnEndOfFrame"));
    journal.clear();

    RunFrames(1, 0.02f);
    EXPECT_THAT(journal,
                ElementsAre("p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnEndOfFrame"));
}

TEST_F(SceneLifecycle, DisabledBehaviourIsAwokenOnceButNeitherEnabledNorStarted) {
    Engine::GameObject& object = scene.CreateObject("probe");
    object.SetActive(false);
    auto& probe = object.AddComponent<UpdateProbe>(journal, "p");
    EXPECT_THAT(journal, IsEmpty()) << "no calls while the object is off";
    // Disabled while the object is still off, so the behaviour's first activation finds it
    // disabled: Awake is due, OnEnable and Start are not.
    probe.SetEnabled(false);

    object.SetActive(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("p.Awake"));
    EXPECT_FALSE(probe.IsActiveAndEnabled());

    // A second round of switching must not repeat Awake. OnEnable then comes from SetEnabled, and
    // Start from the frame that follows.
    object.SetActive(false);
    object.SetActive(true);
    probe.SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update"));
}

TEST_F(SceneLifecycle, StartComesOnceAcrossDisableAndEnable) {
    auto& probe = scene.CreateObject("probe").AddComponent<UpdateProbe>(journal, "p");
    RunFrames(1);
    // The first frame has already delivered Start, so enabling again brings OnEnable and Update
    // without another Start. The frame spent disabled adds no Update.
    probe.SetEnabled(false);
    RunFrames(1);
    probe.SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.OnDisable",
                                     "p.OnEnable", "p.Update"));
}

TEST_F(SceneLifecycle, SwitchingOffAnAncestorDisablesTheWholeSubtree) {
    Engine::GameObject& root = scene.CreateObject("root");
    Engine::GameObject& child = scene.CreateObject("child", &root);
    Engine::GameObject& grandchild = scene.CreateObject("grandchild", &child);
    root.AddComponent<UpdateProbe>(journal, "root");
    child.AddComponent<UpdateProbe>(journal, "child");
    grandchild.AddComponent<UpdateProbe>(journal, "grandchild");
    RunFrames(1);
    journal.clear();

    root.SetActive(false);
    // The calls run from the parent down. Each object keeps its own switch, so child still reports
    // ActiveSelf although it is no longer active in the hierarchy.
    EXPECT_THAT(journal, ElementsAre("root.OnDisable", "child.OnDisable", "grandchild.OnDisable"));
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    journal.clear();

    RunFrames(1);
    EXPECT_THAT(journal, IsEmpty()) << "a switched-off object gets no Update";
}

TEST_F(SceneLifecycle, ChildSwitchedOffItselfStaysOffWhenItsAncestorReturns) {
    Engine::GameObject& root = scene.CreateObject("root");
    Engine::GameObject& child = scene.CreateObject("child", &root);
    Engine::GameObject& grandchild = scene.CreateObject("grandchild", &child);
    grandchild.AddComponent<UpdateProbe>(journal, "grandchild");
    root.SetActive(false);
    // Two switches now hold grandchild off: root's and child's. Turning root on releases only one
    // of them, so OnEnable has to wait for child.
    child.SetActive(false);
    journal.clear();

    root.SetActive(true);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_THAT(journal, IsEmpty());

    child.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("grandchild.OnEnable"));
}

TEST_F(SceneLifecycle, ReparentingFollowsTheNewParentsActivity) {
    Engine::GameObject& off = scene.CreateObject("off");
    off.SetActive(false);
    Engine::GameObject& object = scene.CreateObject("object");
    object.AddComponent<UpdateProbe>(journal, "p");
    journal.clear();

    // The object's own switch stays on. Moving it under an inactive parent is enough to disable
    // its behaviour, and OnDisable comes within SetParent.
    object.SetParent(&off);
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("p.OnDisable"));

    // A null parent makes the object a root again, where only its own switch counts.
    object.SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "p.OnEnable"));
}

TEST_F(SceneLifecycle, BehaviourEnabledDuringUpdateWaitsForTheNextFrame) {
    Engine::GameObject& object = scene.CreateObject("late");
    object.SetActive(false);
    object.AddComponent<UpdateProbe>(journal, "late");
    // SetActive runs in the middle of the frame's updates. Awake and OnEnable follow at once, but
    // Start and the first Update are held for frame 2.
    scene.CreateObject("switch").AddComponent<OnUpdate>([&] { object.SetActive(true); });

    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update"));
}

TEST_F(SceneLifecycle, PauseAndQuitReachOnlyEnabledBehaviours) {
    scene.CreateObject("on").AddComponent<Probe>(journal, "on");
    Engine::GameObject& off = scene.CreateObject("off");
    off.AddComponent<Probe>(journal, "off");
    // This behaviour has been awake and enabled, so its silence below comes from being switched
    // off and not from never having started. Its OnDisable entry is cleared with the rest.
    off.SetActive(false);
    journal.clear();

    loop.SetPaused(true);
    // Repeating a state is no change: two pauses give one Pause entry, and two Quit calls give one
    // Quit entry.
    loop.SetPaused(true);
    loop.SetPaused(false);
    loop.Quit();
    loop.Quit();
    EXPECT_THAT(journal, ElementsAre("on.Pause", "on.Resume", "on.Quit"));
}

TEST_F(SceneLifecycle, PauseReachesEachEnabledBehaviourOnceAfterFramesOfSwitching) {
    // Overrides only the pause call and none of the frame calls, so the journal stays empty
    // through the frames that precede the pause.
    class PauseProbe : public Engine::Behaviour {
    public:
        PauseProbe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
        void OnApplicationPause(bool) override { journal_.push_back(tag_ + ".Pause"); }

    private:
        Journal& journal_;
        std::string tag_;
    };
    Engine::GameObject& x = scene.CreateObject("x");
    Engine::GameObject& y = scene.CreateObject("y");
    Engine::GameObject& z = scene.CreateObject("z");
    x.AddComponent<PauseProbe>(journal, "x");
    y.AddComponent<PauseProbe>(journal, "y");
    z.AddComponent<PauseProbe>(journal, "z");
    RunFrames(1);
    // Frames run between the switches so that each change is taken up before the next. If y were
    // left registered and then added again on its return, it would be told of the pause twice.
    y.SetActive(false);  // as a pooled instance goes back
    RunFrames(1);
    y.SetActive(true);  // and is taken again
    RunFrames(1);
    // No frame runs between this and the pause, so z must be left out at once.
    z.SetActive(false);

    loop.SetPaused(true);
    EXPECT_THAT(journal, ElementsAre("x.Pause", "y.Pause"));
}

TEST(FrameCalls, OnlyClassesThatOverrideACallReceiveIt) {
    // The result is a bit mask of the per-frame calls a class overrides. Start, Awake and the
    // enable calls have no part in it, so StartOnly gives 0 and UpdateProbe gives only the Update
    // bit.
    EXPECT_EQ(Engine::FrameCallsOf<StartOnly>(), 0);
    EXPECT_EQ(Engine::FrameCallsOf<UpdateProbe>(), Engine::kCallUpdate);
    // An inherited override has to count. If only the class's own declarations did, derived probes
    // would miss their updates.
    EXPECT_EQ(Engine::FrameCallsOf<InheritsUpdate>(), Engine::kCallUpdate);
    EXPECT_EQ(Engine::FrameCallsOf<Probe>(), Engine::kCallUpdate | Engine::kCallFixedUpdate |
                                                 Engine::kCallLateUpdate | Engine::kCallEndOfFrame);
}

TEST_F(SceneLifecycle, DerivedClassGetsTheUpdateItInherits) {
    scene.CreateObject("derived").AddComponent<InheritsUpdate>(journal, "d");
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.Update"));
}

// --- destruction ---

class SceneDestroy : public SceneLifecycle {};

TEST_F(SceneDestroy, IsDeferredToTheEndOfTheFrame) {
    // the killer updates first, so the victim's Update in the same frame shows the deferral
    Engine::GameObject* target = nullptr;
    Engine::GameObject& killer = scene.CreateObject("killer");
    // The lambda reads target when it runs, not when it is made. That lets the killer be created,
    // and so updated, before the victim exists.
    killer.AddComponent<OnUpdate>([&] { scene.Destroy(*target); });
    Engine::GameObject& victim = scene.CreateObject("victim");
    victim.AddComponent<UpdateProbe>(journal, "victim");
    target = &victim;
    const Engine::ObjectHandle handle = victim.Handle();
    RunFrames(1);
    journal.erase(journal.begin(), journal.begin() + 2);  // Awake, OnEnable

    EXPECT_THAT(journal, ElementsAre("victim.Start", "victim.Update", "victim.OnDisable",
                                     "victim.OnDestroy"));
    // By the time RunFrames returns the victim is gone for handles and for the root list alike,
    // and only the killer remains.
    EXPECT_EQ(scene.Resolve(handle), nullptr);
    EXPECT_THAT(scene.Roots(), ElementsAre(&killer));
}

TEST_F(SceneDestroy, TakesTheDescendantsAlong) {
    Engine::GameObject& parent = scene.CreateObject("parent");
    Engine::GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<UpdateProbe>(journal, "child");
    const Engine::ObjectHandle childHandle = child.Handle();
    RunFrames(1);
    journal.clear();

    // Called between frames, so the destruction waits for the end of the next one and child still
    // gets an Update in it.
    scene.Destroy(parent);
    scene.Destroy(parent);  // twice is once
    EXPECT_NE(scene.Resolve(childHandle), nullptr) << "nothing happens before the frame ends";
    RunFrames(1);
    // One OnDisable and one OnDestroy show that the second Destroy call had no further effect.
    EXPECT_THAT(journal, ElementsAre("child.Update", "child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(scene.Resolve(childHandle), nullptr);
    EXPECT_THAT(scene.Roots(), IsEmpty());
}

TEST_F(SceneDestroy, NeverAwokenBehaviourGetsNoOnDestroy) {
    Engine::GameObject& object = scene.CreateObject("dormant");
    // Switched off before the component is added, so Awake never comes. Without Awake there is no
    // OnDisable or OnDestroy to pair with it.
    object.SetActive(false);
    object.AddComponent<UpdateProbe>(journal, "dormant");
    scene.Destroy(object);
    RunFrames(1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(SceneDestroy, OldHandleStaysNullWhenTheSlotIsReused) {
    Engine::GameObject& first = scene.CreateObject("first");
    const Engine::ObjectHandle oldHandle = first.Handle();
    scene.Destroy(first);
    // The slot is freed only when a frame ends. Without this frame the second object could not
    // take the first one's index.
    RunFrames(1);

    Engine::GameObject& second = scene.CreateObject("second");
    EXPECT_EQ(second.Handle().index, oldHandle.index) << "the fixture expects the slot reused";
    // Both handles have the same index, so a handle must carry more than that to tell the slot's
    // occupants apart. A default handle names no object and resolves to null.
    EXPECT_EQ(scene.Resolve(oldHandle), nullptr);
    EXPECT_EQ(scene.Resolve(second.Handle()), &second);
    EXPECT_EQ(scene.Resolve(Engine::ObjectHandle{}), nullptr);
}

TEST_F(SceneDestroy, StartPendingWhenDestroyedNeverComes) {
    scene.CreateObject("killer").AddComponent<OnUpdate>([&] {
        Engine::GameObject& born = scene.CreateObject("born");
        born.AddComponent<UpdateProbe>(journal, "born");
        // The object is born and destroyed within one Update. Awake and OnEnable have already come
        // by then, so OnDisable and OnDestroy must follow, but not Start.
        scene.Destroy(born);
    });
    // The second frame is the one in which a behaviour enabled during Update would get its Start,
    // so a leftover pending entry would show here.
    RunFrames(2);
    EXPECT_THAT(journal,
                ElementsAre("born.Awake", "born.OnEnable", "born.OnDisable", "born.OnDestroy"));
}

// --- search and identity ---

class SceneSearch : public SceneLifecycle {};

TEST_F(SceneSearch, FindsByTypeInHierarchyOrder) {
    Engine::GameObject& a = scene.CreateObject("a");
    Engine::GameObject& b = scene.CreateObject("b");
    Engine::GameObject& a1 = scene.CreateObject("a1", &a);
    Engine::GameObject& a1x = scene.CreateObject("a1x", &a1);
    // Components are added in the order b, a1x, a, a1, unlike the hierarchy, so the expected
    // result cannot come from creation order.
    auto* pb = &b.AddComponent<UpdateProbe>(journal, "b");
    auto* pa1x = &a1x.AddComponent<UpdateProbe>(journal, "a1x");
    auto* pa = &a.AddComponent<UpdateProbe>(journal, "a");
    auto* pa1 = &a1.AddComponent<UpdateProbe>(journal, "a1");

    // Each parent comes before its children, and a's whole subtree before the next root, b.
    EXPECT_THAT(scene.FindObjectsOfType<UpdateProbe>(), ElementsAre(pa, pa1, pa1x, pb));
    EXPECT_EQ(scene.FindObjectOfType<UpdateProbe>(), pa);
    EXPECT_EQ(scene.FindObjectOfType<StartOnly>(), nullptr);
}

TEST_F(SceneSearch, InactiveOnlyOnRequestTemplatesNever) {
    Engine::GameObject& on = scene.CreateObject("on");
    Engine::GameObject& off = scene.CreateObject("off");
    Engine::GameObject& underOff = scene.CreateObject("underOff", &off);
    Engine::GameObject& asset = scene.CreateObject("asset");
    // Marked before components are added, because an active object would call Awake within
    // AddComponent.
    asset.MarkTemplateAsset();
    Engine::GameObject& underAsset = scene.CreateObject("underAsset", &asset);
    off.SetActive(false);
    auto* pOn = &on.AddComponent<StartOnly>();
    auto* pOff = &off.AddComponent<StartOnly>();
    auto* pUnder = &underOff.AddComponent<StartOnly>();
    asset.AddComponent<StartOnly>();
    underAsset.AddComponent<StartOnly>();

    EXPECT_THAT(scene.FindObjectsOfType<StartOnly>(), ElementsAre(pOn));
    // Asking for inactive objects brings in off and its child, but neither the template nor the
    // object below it.
    EXPECT_THAT(scene.FindObjectsOfType<StartOnly>(true), ElementsAre(pOn, pOff, pUnder));
}

TEST_F(SceneSearch, TemplateAssetIsNeverActive) {
    Engine::GameObject& asset = scene.CreateObject("asset");
    asset.MarkTemplateAsset();
    Engine::GameObject& part = scene.CreateObject("part", &asset);
    asset.AddComponent<UpdateProbe>(journal, "asset");
    part.AddComponent<UpdateProbe>(journal, "part");
    // The frame would deliver Start and Update if the template or its part counted as active. The
    // empty journal also rules out Awake.
    RunFrames(1);

    EXPECT_FALSE(asset.ActiveInHierarchy());
    EXPECT_FALSE(part.ActiveInHierarchy());
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(SceneSearch, GetComponentInChildrenSearchesDepthFirst) {
    Engine::GameObject& root = scene.CreateObject("root");
    Engine::GameObject& first = scene.CreateObject("first", &root);
    Engine::GameObject& deep = scene.CreateObject("deep", &first);
    Engine::GameObject& second = scene.CreateObject("second", &root);
    auto* pDeep = &deep.AddComponent<StartOnly>();
    auto* pSecond = &second.AddComponent<StartOnly>();
    // A search level by level would meet second before deep. Depth first finishes the subtree of
    // first before it moves on.
    EXPECT_EQ(root.GetComponentInChildren<StartOnly>(), pDeep);

    first.SetActive(false);
    // With first off its subtree is skipped, although deep's own switch is still on. Passing true
    // brings deep back as the first match.
    EXPECT_EQ(root.GetComponentInChildren<StartOnly>(), pSecond);
    EXPECT_EQ(root.GetComponentInChildren<StartOnly>(true), pDeep);
    std::vector<StartOnly*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_THAT(all, ElementsAre(pDeep, pSecond));
}

TEST_F(SceneSearch, InstanceIdsAreUniqueStableAndNeverReused) {
    std::set<int> seen;
    Engine::GameObject& keep = scene.CreateObject("keep");
    auto& kept = keep.AddComponent<StartOnly>();
    const int keptId = kept.GetInstanceID();
    // Each round destroys its object and runs a frame, which frees the slot for the next round.
    // Ids must still differ, so they cannot be derived from the slot.
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject& object = scene.CreateObject("temp");
        auto& component = object.AddComponent<StartOnly>();
        // insert reports false for a duplicate. Objects and components go into the same set, so an
        // id may not be shared between the two kinds either.
        EXPECT_TRUE(seen.insert(object.GetInstanceID()).second);
        EXPECT_TRUE(seen.insert(component.GetInstanceID()).second);
        scene.Destroy(object);
        RunFrames(1);
    }
    EXPECT_FALSE(seen.contains(keep.GetInstanceID()));
    EXPECT_FALSE(seen.contains(keptId));
    EXPECT_EQ(kept.GetInstanceID(), keptId);
}

TEST_F(SceneSearch, SetParentRefusesACycle) {
    Engine::GameObject& parent = scene.CreateObject("parent");
    Engine::GameObject& child = scene.CreateObject("child", &parent);
    // EXPECT_DEATH runs the call in a child process and matches the text against its error output,
    // so the scene of this process keeps its valid hierarchy.
    EXPECT_DEATH(parent.SetParent(&child), "own ancestor");
}

TEST_F(SceneSearch, SiblingIndexOrdersRootsAndChildren) {
    Engine::GameObject& a = scene.CreateObject("a");
    Engine::GameObject& b = scene.CreateObject("b");
    Engine::GameObject& c = scene.CreateObject("c", &a);
    Engine::GameObject& d = scene.CreateObject("d", &a);
    // Index 0 moves an object to the front of its siblings: b goes ahead of a among the roots, and
    // d ahead of c under a.
    b.SetSiblingIndex(0);
    d.SetSiblingIndex(0);
    EXPECT_THAT(scene.Roots(), ElementsAre(&b, &a));
    EXPECT_THAT(a.Children(), ElementsAre(&d, &c));
}

}  // namespace
