/*
 * Pins when component hooks run: inside the call that adds or switches something, or later during
 * a step. HookRecorder components write "label:Hook" entries to a shared log and count their
 * updates, and the tests compare the log after each action. The log keeps growing until it is
 * cleared, so some expectations repeat earlier entries on purpose. Recorders take callbacks too,
 * which lets a test change the hierarchy from inside a hook.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/core/Find.h"
#include "platform/core/Ref.h"
#include "support/HookRecorder.h"

namespace Testing {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public TestWorld {
protected:
    // On an active object, the wake and enable hooks have already run by the time the label is
    // set. Tests that need the label in those entries switch the object off first.
    HookRecorder& Add(SceneObject& object, const std::string& label) {
        HookRecorder& recorder = object.AddComponent<HookRecorder>();
        recorder.label = label;
        return recorder;
    }
};

TEST_F(LifecycleTest, AddedToActiveObjectWakesAndEnablesInsideTheCall) {
    SceneObject& object = Make("a");
    HookRecorder& recorder = Add(object, "a");
    // The label is set after the add, so the hooks that ran inside it carry the default label.
    EXPECT_THAT(HookLog::Entries(), ElementsAre("c:Awake", "c:OnEnable"));
    HookLog::Clear();
    Step();
    EXPECT_THAT(HookLog::Entries(), ElementsAre("a:Start"));
    EXPECT_EQ(recorder.updates, 1) << "start runs before the first update of the same frame";
    // Two more frames bring the updates to 1 + 2 = 3. The late updates match, so the first frame
    // ran one as well.
    Step(2);
    EXPECT_EQ(recorder.updates, 3);
    EXPECT_EQ(recorder.lateUpdates, 3);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstSwitchedOn) {
    SceneObject& object = Make("a");
    object.SetActive(false);
    HookRecorder& recorder = Add(object, "a");
    Step(4);
    EXPECT_THAT(HookLog::Entries(), IsEmpty());
    EXPECT_EQ(recorder.updates, 0);

    object.SetActive(true);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("a:Awake", "a:OnEnable")) << "inside the switch-on call";
    Step();
    EXPECT_THAT(HookLog::Entries(), ElementsAre("a:Awake", "a:OnEnable", "a:Start"));
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DeactivationAndReactivationRunHooksInsideTheCallAndStartOnlyOnce) {
    SceneObject& parent = Make("parent");
    SceneObject& child = Make("child", &parent);
    Add(child, "child");
    Step();
    HookLog::Clear();

    // Only the parent's own flag changes. The child keeps its own flag on but stops being active
    // in the hierarchy, and that is what triggers its disable hook.
    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_THAT(HookLog::Entries(), ElementsAre("child:OnDisable"));
    parent.SetActive(true);
    Step();
    EXPECT_THAT(HookLog::Entries(), ElementsAre("child:OnDisable", "child:OnEnable"))
        << "no second wake and no second start";
}

TEST_F(LifecycleTest, ActiveStateIsVisibleInsideHooks) {
    SceneObject& object = Make("a");
    object.SetActive(false);
    HookRecorder& recorder = Add(object, "a");
    // Both flags start at the opposite of what is expected, so a hook that never runs fails the
    // test too.
    bool activeInEnable = false;
    bool activeInDisable = true;
    recorder.onEnable = [&](HookRecorder& r) { activeInEnable = r.GetObject().IsActiveInHierarchy(); };
    recorder.onDisable = [&](HookRecorder& r) { activeInDisable = r.GetObject().IsActiveInHierarchy(); };
    object.SetActive(true);
    object.SetActive(false);
    EXPECT_TRUE(activeInEnable);
    EXPECT_FALSE(activeInDisable);
}

TEST_F(LifecycleTest, DisabledComponentWakesButGetsNoEnableStartOrUpdates) {
    SceneObject& object = Make("a");
    object.SetActive(false);
    HookRecorder& recorder = Add(object, "a");
    // Done while the object is still off, before any hook has run. Waking depends on the object
    // alone, while enable, start and updates also need the component to be enabled.
    recorder.SetEnabled(false);
    object.SetActive(true);
    Step(2);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("a:Awake"));
    EXPECT_EQ(recorder.updates, 0);

    recorder.SetEnabled(true);
    Step();
    EXPECT_THAT(HookLog::Entries(), ElementsAre("a:Awake", "a:OnEnable", "a:Start"));
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, HookThatSwitchesItsOwnObjectOffAndOnAgain) {
    // Like a panel that hides itself at the top of its wake and may show itself again before it ends.
    SceneObject& object = Make("panel");
    object.SetActive(false);
    HookRecorder& first = Add(object, "first");
    HookRecorder& second = Add(object, "second");
    // No disable entry appears for the inner switch-off, because the first recorder has woken but
    // is not enabled yet. The inner switch-on then finishes the whole activation, and the outer
    // one must notice that and not run the hooks again.
    first.onAwake = [](HookRecorder& r) {
        r.GetObject().SetActive(false);
        HookLog::Add("inside");
        r.GetObject().SetActive(true);
    };
    object.SetActive(true);
    EXPECT_THAT(HookLog::Entries(),
                ElementsAre("first:Awake", "inside", "first:OnEnable", "second:Awake", "second:OnEnable"))
        << "the switch-on inside the wake runs the object's pending hooks in component order";
    EXPECT_TRUE(first.IsActiveAndEnabled());
    EXPECT_TRUE(second.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, HookThatSwitchesItsObjectOffStopsTheRestOfTheActivation) {
    SceneObject& object = Make("a");
    object.SetActive(false);
    HookRecorder& first = Add(object, "first");
    Add(object, "second");
    // The switch-off comes before this recorder is enabled and before the second one wakes, so
    // both of those hooks must be skipped.
    first.onAwake = [](HookRecorder& r) { r.GetObject().SetActive(false); };
    object.SetActive(true);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("first:Awake"));
    // The first recorder does not wake again, so its callback cannot switch the object off this
    // time and the activation runs to its end, starting with the enable hook that was left out.
    object.SetActive(true);
    EXPECT_THAT(HookLog::Entries(),
                ElementsAre("first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndReferencesReadEmptyAfter) {
    SceneObject& parent = Make("parent");
    SceneObject& child = Make("child", &parent);
    HookRecorder& recorder = Add(child, "child");
    Step();
    HookLog::Clear();
    Ref<SceneObject> parentRef(&parent);
    Ref<HookRecorder> recorderRef(&recorder);

    // Destroying the parent from the child's own update is the hard case: the component must stay
    // valid until its running hook has returned.
    recorder.onUpdate = [&parent](HookRecorder&) { SceneObject::Destroy(parent); };
    Step();
    EXPECT_THAT(HookLog::Entries(), ElementsAre("child:OnDisable", "child:OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    // A reference can tell "never set" from "set, but the target is gone": it reads as empty here
    // without counting as unset.
    EXPECT_FALSE(recorderRef.IsUnset());
    EXPECT_EQ(Engine::Find::ObjectsOfType<HookRecorder>(true).size(), 0u);
}

TEST_F(LifecycleTest, ReferenceToRecycledSlotStaysEmpty) {
    Ref<SceneObject> old(&Make("old"));
    SceneObject::Destroy(*old);
    Step();
    // The comparison below holds whether or not the slot is really reused; when it is, the old
    // reference must not match the new object.
    SceneObject& reused = Make("new");  // likely takes the freed slot
    EXPECT_FALSE(old);
    EXPECT_NE(old.Get(), &reused);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    SceneObject& object = Make("a");
    HookRecorder& doomed = Add(object, "doomed");
    HookRecorder& kept = Add(object, "kept");
    Step();
    SceneObject::Destroy(doomed);
    Step();
    EXPECT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), &kept);
}

TEST_F(LifecycleTest, WakePriorityOrdersOneActivation) {
    SceneObject& root = Make("root");
    root.SetActive(false);
    // The normal component comes first in the hierarchy, so only the priority can put the early
    // one ahead. Each component is also enabled straight after its own wake, before the next one
    // wakes.
    Add(Make("first", &root), "normal");
    EarlyHookRecorder& early = Make("second", &root).AddComponent<EarlyHookRecorder>();
    early.label = "early";
    HookLog::Clear();
    root.SetActive(true);
    EXPECT_THAT(HookLog::Entries(),
                ElementsAre("early:Awake", "early:OnEnable", "normal:Awake", "normal:OnEnable"));
}

TEST_F(LifecycleTest, WakePriorityKeepsTheHierarchyOrderWithinEachPriority) {
    // A few parts (one unit) and many (a level's worth) are sorted differently; both keep ties in order.
    for (const int parts : {5, 150}) {
        SCOPED_TRACE(parts);
        SceneObject& root = Make("root");
        root.SetActive(false);
        std::vector<std::string> early;
        std::vector<std::string> normal;
        for (int i = 0; i < parts; ++i) {
            const std::string label = std::to_string(i);
            // Every third part is early, starting with the second. With 5 parts, the early ones
            // are 1 and 4, so the wakes must run 1, 4, 0, 2, 3.
            if (i % 3 == 1) {
                Make("part", &root).AddComponent<EarlyHookRecorder>().label = label;
                early.push_back(label + ":Awake");
            } else {
                Add(Make("part", &root), label);
                normal.push_back(label + ":Awake");
            }
        }
        HookLog::Clear();
        root.SetActive(true);
        std::vector<std::string> awakes;
        // Enable entries are mixed in with the wakes, so they are filtered out to leave the wake
        // order alone.
        for (const std::string& entry : HookLog::Entries()) {
            if (entry.ends_with(":Awake")) {
                awakes.push_back(entry);
            }
        }
        std::vector<std::string> expected = early;
        expected.insert(expected.end(), normal.begin(), normal.end());
        EXPECT_EQ(awakes, expected);
    }
}

TEST_F(LifecycleTest, PoolStyleSwitchingRunsHooksBeforeTheNextStatement) {
    SceneObject& pooled = Make("unit");
    Add(pooled, "unit");
    Step();
    HookLog::Clear();
    // Code that reuses pooled objects relies on this: the disable hook has finished before the
    // reset, and the enable hook before the initialization. A queue that ran hooks at the next
    // step would put both too late.
    pooled.SetActive(false);
    HookLog::Add("Reset");
    pooled.SetActive(true);
    HookLog::Add("Initialize");
    EXPECT_THAT(HookLog::Entries(), ElementsAre("unit:OnDisable", "Reset", "unit:OnEnable", "Initialize"));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisablesAndKeepsTheWorldPose) {
    SceneObject& hidden = Make("hidden");
    hidden.SetActive(false);
    hidden.GetTransform().SetPosition({10, 0, 0});
    SceneObject& object = Make("moved");
    object.GetTransform().SetPosition({1, 2, 3});
    Add(object, "moved");
    Step();
    HookLog::Clear();

    // Moving under an inactive parent switches the object off without touching its own flag, so
    // the disable hook runs inside this call.
    object.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_THAT(HookLog::Entries(), ElementsAre("moved:OnDisable"));
    const Engine::Vector3 position = object.GetTransform().Position();
    EXPECT_NEAR(position.x, 1, 1e-5);
    EXPECT_NEAR(position.y, 2, 1e-5);
    EXPECT_NEAR(position.z, 3, 1e-5);
    // The world x stays 1 under a parent at x = 10, so the local x becomes 1 - 10 = -9.
    EXPECT_NEAR(object.GetTransform().LocalPosition().x, -9, 1e-5);
    // A transform counts as a child of itself.
    EXPECT_TRUE(hidden.GetTransform().IsChildOf(hidden.GetTransform()));
    // Searches skip inactive objects unless asked to include them.
    EXPECT_EQ(Engine::Find::FirstObjectOfType<HookRecorder>(), nullptr);
    EXPECT_NE(Engine::Find::FirstObjectOfType<HookRecorder>(true), nullptr);
}

TEST_F(LifecycleTest, TimeScaleZeroRunsFrameHooksWithZeroStepAndNoPhysicsSteps) {
    HookRecorder& recorder = Add(Make("a"), "a");
    // Three frames of 1/60 s make 0.05 s, enough for a physics step of 0.02 s to have run.
    Step(3);
    const int fixedBefore = recorder.fixedUpdates;
    EXPECT_GT(fixedBefore, 0);
    Engine::Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(recorder.fixedUpdates, fixedBefore);
    EXPECT_EQ(recorder.lastDeltaTime, 0.0f);
    // Updates go on while time stands still: 3 frames before the pause and 60 during it.
    EXPECT_EQ(recorder.updates, 63);
    Engine::Time::SetTimeScale(1);
    Step(60);
    // 60 frames of 1/60 s hold 50 steps of 0.02 s.
    EXPECT_NEAR(recorder.fixedUpdates - fixedBefore, 50, 1);
}

}  // namespace
}  // namespace Testing
