/*
 * Drives an animator with JSON clips and controllers and checks which state plays, which events
 * fire and what the curves do to the scene. `SetUp` writes the assets, `MakeRig` puts a listener
 * and an animator on one object, and a test then picks a state through `Play` or parameters and
 * moves time with `Step`. Each event calls a registered listener method that notes its name and
 * the frame number, so both the order and the frame of a call can be compared. Faults are read
 * back through `Errors()`.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Methods.h"
#include "support/ContentFolder.h"
#include "support/HookRecorder.h"

namespace Testing {
namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Notes every method an animation event calls, with the frame it came in: "Open@3".
class ClipListener : public Engine::Component {
public:
    std::vector<std::string> calls;

    void Open() { Note("Open"); }
    void Close() { Note("Close"); }
    void Begin() { Note("Begin"); }
    void End() { Note("End"); }
    void FinishShow() { Note("FinishShow"); }
    void Stage(const Engine::AnimationClip* argument) {
        Note("Stage:" + (argument ? argument->Name() : "none"));
    }

private:
    void Note(const std::string& what) {
        calls.push_back(what + "@" + std::to_string(Engine::Time::FrameCount()));
    }
};

// Clip events name their method as a string, so a method has to be registered here before a clip
// can call it. `Missing`, named by the clip `anim/Calls`, has no entry, and the test of the
// one-line error depends on that.
TOWNHOLD_METHOD(ClipListener, Open);
TOWNHOLD_METHOD(ClipListener, Close);
TOWNHOLD_METHOD(ClipListener, Begin);
TOWNHOLD_METHOD(ClipListener, End);
TOWNHOLD_METHOD(ClipListener, FinishShow);
TOWNHOLD_METHOD_WITH_ASSET(ClipListener, Stage, Engine::AnimationClip);

constexpr double QUARTER = 0.25;  // seconds; exact in binary, so clip times land exactly

// Plain pointers that own nothing. The table-driven tests destroy the object at the end of each
// case, after which its rig must not be used.
struct Rig {
    SceneObject* object;
    Animator* animator;
    ClipListener* listener;
};

class AnimatorFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("anim/Idle", R"({"type": "AnimationClip", "length": 1, "loop": true})");
        // Listed out of order: they must fire by time.
        content.Write("anim/Attack", R"({"type": "AnimationClip", "length": 0.5, "events": [
            {"time": 0.2, "function": "Close"}, {"time": 0.1, "function": "Open"}]})");
        // One event sits on each edge of the loop, so the end of one round and the start of the
        // next fall on the same moment.
        content.Write("anim/Loop", R"({"type": "AnimationClip", "length": 0.5, "loop": true, "events": [
            {"time": 0.5, "function": "End"}, {"time": 0, "function": "Begin"}]})");
        content.Write("anim/custom", R"({"type": "AnimationClip", "length": 1})");
        content.Write("anim/Wave", R"({"type": "AnimationClip", "length": 0.4, "events": [
            {"time": 0.4, "function": "End"}]})");
        content.Write("anim/Calls", R"({"type": "AnimationClip", "length": 0.5, "events": [
            {"time": 0, "function": "Stage", "argument": "anim/Wave"}, {"time": 0, "function": "Missing"}]})");
        // An empty path means the animated object itself and `Arrow` its child. The position keys
        // are listed last first; sorted by time they give x = 2 * t, which the pose test relies
        // on.
        content.Write("anim/Pop", R"({"type": "AnimationClip", "length": 1, "curves": [
            {"path": "", "property": "localPosition", "keys": [{"time": 1, "value": [2, 0, 0]}, {"time": 0, "value": [0, 0, 0]}]},
            {"path": "Arrow", "property": "active", "keys": [{"time": 0, "value": [1]}, {"time": 0.5, "value": [0]}]},
            {"path": "", "property": "active", "keys": [{"time": 0, "value": [1]}, {"time": 0.75, "value": [0]}]}]})");
        // `Attack` and `Swing` share one clip, as do `Idle` and `Run`, while `Sit` and `Empty`
        // have none. `AttackId` starts at 2, so the `Equals 3` transition out of `Idle` stays shut
        // until a test sets it.
        content.Write("anim/Unit", R"({"type": "AnimatorController",
            "parameters": [{"name": "Attack", "kind": "Trigger"}, {"name": "Speed", "kind": "Float"},
                           {"name": "Sit", "kind": "Bool"}, {"name": "AttackId", "kind": "Int", "default": 2}],
            "layers": [
              {"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": "anim/Idle", "transitions": [
                  {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
                  {"to": "Sit", "conditions": [{"parameter": "Sit", "mode": "If"}]},
                  {"to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
                  {"to": "Custom", "conditions": [{"parameter": "AttackId", "mode": "Equals", "threshold": 3}]}]},
                {"name": "Attack", "clip": "anim/Attack", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
                {"name": "Sit", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Sit", "mode": "IfNot"}]}]},
                {"name": "Run", "clip": "anim/Idle"},
                {"name": "Custom", "clip": "anim/custom"},
                {"name": "Looping", "clip": "anim/Loop"},
                {"name": "Calls", "clip": "anim/Calls"},
                {"name": "Pop", "clip": "anim/Pop"},
                {"name": "Swing", "clip": "anim/Attack", "transitions": [
                  {"to": "Looping", "hasExitTime": true, "exitTime": 0.1, "duration": 0.3}]}]},
              {"name": "AttackLayer-NoMask", "weight": 0.25, "states": [
                {"name": "Empty"}, {"name": "Special", "clip": "anim/Wave"}]}]})");
        // Neither a default state nor an exit time is given here, so rigs using this controller
        // rely on the defaults for both.
        content.Write("anim/Loading",
                      R"({"type": "AnimatorController", "layers": [{"name": "Base", "states": [
            {"name": "Hidden"},
            {"name": "Show", "clip": "anim/Show", "transitions": [{"to": "ShowedIdle", "hasExitTime": true}]},
            {"name": "ShowedIdle", "clip": "anim/Idle"}]}]})");
        content.Write("anim/Show", R"({"type": "AnimationClip", "length": 0.5, "events": [
            {"time": 0.5, "function": "FinishShow"}]})");
    }

    // The listener sits on the same object as the animator, which is where the events find their
    // methods. With a parent given, the whole rig can be switched off from above.
    Rig MakeRig(const std::string& controller = "anim/Unit", SceneObject* parent = nullptr) {
        SceneObject& object = Make("Unit", parent);
        ClipListener& listener = object.AddComponent<ClipListener>();
        Animator& animator = object.AddComponent<Animator>();
        animator.Controller = Engine::AssetDatabase::Load<AnimatorController>(controller);
        return Rig{&object, &animator, &listener};
    }

    // During a crossfade this is still true for the state being left; the new state counts as
    // current only once the fade is over.
    static bool Playing(Animator& animator, const char* state, int layer = 0) {
        return animator.GetCurrentStateInfo(layer).IsName(state);
    }

    ContentFolder content;
};

class AnimatorStateTest : public AnimatorFixture {};
class AnimatorEventTest : public AnimatorFixture {};
class AnimatorPoseTest : public AnimatorFixture {};

TEST_F(AnimatorStateTest, TriggerSetInAnUpdateIsTakenThatFrameAndConsumed) {
    Rig rig = MakeRig();
    HookRecorder& driver = rig.object->AddComponent<HookRecorder>();
    // The recorder is added after the animator, yet a trigger set in its update must be seen in
    // that same frame. That only holds if animators advance after the updates have run.
    driver.onUpdate = [&](HookRecorder&) {
        if (driver.updates == 2)
            rig.animator->SetTrigger("Attack");
    };
    Step(2);
    EXPECT_TRUE(Playing(*rig.animator, "Attack"));
    EXPECT_NEAR(rig.animator->GetCurrentStateInfo(0).NormalizedTime, (1.0 / 60) / 0.5, 1e-5)
        << "the new state already played this frame's step";
    // Reading a trigger as a bool tells whether it is still waiting to be used.
    EXPECT_FALSE(rig.animator->GetBool("Attack"));
}

TEST_F(AnimatorStateTest, TriggerStaysSetUntilATransitionUsesItOrItIsReset) {
    Rig rig = MakeRig();
    rig.animator->SetTrigger("Attack");
    rig.animator->ResetTrigger("Attack");
    Step(1, QUARTER);
    EXPECT_TRUE(Playing(*rig.animator, "Idle"));

    rig.animator->SetTrigger(Animator::StringToHash("Attack"));
    Step(1, QUARTER);
    ASSERT_TRUE(Playing(*rig.animator, "Attack"));
    rig.animator->SetTrigger("Attack");  // nothing leaving Attack tests it
    // Two transitions happen in this one step: `Attack` reaches 0.25 + 0.25 = 0.5 s and leaves for
    // `Idle`, which has no time left to play but still tests its conditions.
    Step(1, QUARTER);
    // Attack ends exactly now; Idle takes the waiting trigger at once.
    EXPECT_TRUE(Playing(*rig.animator, "Attack"));
    // Zero tells the restarted `Attack` from the old one, which would stand at 1.
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentStateInfo(0).NormalizedTime, 0);
    EXPECT_FALSE(rig.animator->GetBool("Attack"));
}

TEST_F(AnimatorStateTest, ExitTimeHandsTheRestOfTheStepToTheNextState) {
    Rig rig = MakeRig();
    rig.animator->Play("Attack");
    Step(1, 0.3);
    EXPECT_TRUE(Playing(*rig.animator, "Attack"));
    // The total is 0.6 s. `Attack` uses 0.5 s of it and the remaining 0.1 s goes to `Idle`, whose
    // clip lasts 1 s, giving a normalized time of 0.1.
    Step(1, 0.3);
    EXPECT_TRUE(Playing(*rig.animator, "Idle"));
    EXPECT_NEAR(rig.animator->GetCurrentStateInfo(0).NormalizedTime, 0.1, 1e-5);
}

TEST_F(AnimatorStateTest, ConditionsOnNumbersAndBools) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // `Greater` is strict, so a speed of exactly 0.5 stays in `Idle`. Each case gets a new rig, so
    // no parameter carries over from the one before.
    const Case cases[] = {
        {"float at threshold", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
        {"float above", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Run"},
        {"int equal", [](Animator& a) { a.SetInt("AttackId", 3); }, "Custom"},
        {"int other", [](Animator& a) { a.SetInt("AttackId", 4); }, "Idle"},
        {"bool", [](Animator& a) { a.SetBool("Sit", true); }, "Sit"},
    };
    for (const Case& c : cases) {
        Rig rig = MakeRig();
        c.set(*rig.animator);
        Step();
        EXPECT_TRUE(Playing(*rig.animator, c.expected)) << c.name;
        SceneObject::Destroy(*rig.object);
    }
}

TEST_F(AnimatorStateTest, LayersByNameAndWeight) {
    Rig rig = MakeRig();
    EXPECT_EQ(rig.animator->LayerCount(), 2);
    EXPECT_EQ(rig.animator->GetLayerIndex("AttackLayer-NoMask"), 1);
    EXPECT_EQ(rig.animator->GetLayerIndex("Missing"), -1);
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(1), 0.25f);
    rig.animator->SetLayerWeight(1, 0.4f);
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(1), 0.4f);
    // Weights are clamped: 3 is stored as 1.
    rig.animator->SetLayerWeight(1, 3);
    EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(1), 1);
}

TEST_F(AnimatorStateTest, PlayStartsAStateFromItsStartOnTheFirstLayerHoldingIt) {
    Rig rig = MakeRig();
    rig.animator->Play("Attack");
    Step(1, 0.3);
    rig.animator->Play("Attack");
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentStateInfo(0).NormalizedTime, 0);
    // Restarted at 0, the clip passes `Open` at 0.1 s but not `Close` at 0.2 s. Had it gone on
    // from 0.3 s, neither would have been called again.
    Step(1, 0.15);
    EXPECT_THAT(rig.listener->calls, ElementsAre("Open@1", "Close@1", "Open@2"))
        << "played again from its start";

    const int special = Animator::StringToHash("Special");
    EXPECT_FALSE(rig.animator->HasState(0, special));
    EXPECT_TRUE(rig.animator->HasState(1, special));
    // Only the second layer holds this state, so `Play` starts it there and leaves the first layer
    // in `Attack`.
    rig.animator->Play("Special");
    EXPECT_TRUE(Playing(*rig.animator, "Special", 1));
    EXPECT_TRUE(Playing(*rig.animator, "Attack", 0));

    // An unknown state costs one error line and leaves the current state playing.
    rig.animator->Play("Nowhere");
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Playing(*rig.animator, "Attack", 0));
}

TEST_F(AnimatorStateTest, SwitchingOffOrDisablingStopsItAndEnablingStartsOverFromTheDefaults) {
    struct Case {
        const char* name;
        std::function<void(Rig&, SceneObject&, bool)> turn;
    };
    const Case cases[] = {
        {"parent switched", [](Rig&, SceneObject& parent, bool on) { parent.SetActive(on); }},
        {"animator enabled", [](Rig& rig, SceneObject&, bool on) { rig.animator->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SceneObject& parent = Make("Parent");
        Rig rig = MakeRig("anim/Unit", &parent);
        rig.animator->SetFloat("Speed", 0.2f);
        rig.animator->SetInt("AttackId", 9);
        rig.animator->Play("Attack");
        c.turn(rig, parent, false);
        // One whole second passes while the animator is off, enough for both `Attack` events had
        // it kept running.
        Step(4, QUARTER);
        EXPECT_THAT(rig.listener->calls, IsEmpty()) << c.name;
        c.turn(rig, parent, true);
        EXPECT_TRUE(Playing(*rig.animator, "Idle")) << c.name;
        // `Speed` has no default in the controller and falls back to 0, while `AttackId` returns
        // to its authored 2. The values set before switching off are lost.
        EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0) << c.name;
        EXPECT_EQ(rig.animator->GetInt("AttackId"), 2) << c.name;
        SceneObject::Destroy(parent);
    }
}

TEST_F(AnimatorStateTest, BadControllerReportsOnceAndKeepsWorking) {
    content.Write("anim/Broken", R"({"type": "AnimatorController",
        "parameters": [{"name": "Go", "kind": "Trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "Nowhere", "conditions": [{"parameter": "Go", "mode": "If"}]},
                                          {"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
            {"name": "B"}]}]})");
    Rig first = MakeRig("anim/Broken");
    // Both rigs use the same controller asset, so its bad transition is reported once and not once
    // per animator.
    Rig second = MakeRig("anim/Broken");
    first.animator->SetTrigger("Go");
    second.animator->SetTrigger("Go");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("'Nowhere'"));
    Step();
    // The transition to `Nowhere` comes first and has the same condition. It must be passed over
    // without using up the trigger, or `B` could not be reached.
    EXPECT_TRUE(Playing(*first.animator, "B"));
    EXPECT_TRUE(Playing(*second.animator, "B"));

    first.animator->SetFloat("Missing", 1);
    first.animator->SetFloat("Missing", 2);
    first.animator->SetFloat("Go", 1);
    // The first line is the controller's own. `Missing` adds one although it was set twice, and
    // setting the trigger `Go` as a float adds the third.
    EXPECT_EQ(Errors().size(), 3u) << "one line per fault and animator";
    EXPECT_FLOAT_EQ(first.animator->GetFloat("Missing"), 0);
}

TEST_F(AnimatorEventTest, OneLargeStepFiresEveryPassedEventInTimeOrder) {
    Rig rig = MakeRig();
    rig.animator->Play("Attack");
    Step(1, 0.3);
    EXPECT_THAT(rig.listener->calls, ElementsAre("Open@1", "Close@1"));
    // Another 0.9 s carries the object past the end of `Attack` and into `Idle`, so a clip that
    // wrongly wrapped round would show up as extra calls.
    Step(3, 0.3);
    EXPECT_THAT(rig.listener->calls, ElementsAre("Open@1", "Close@1"))
        << "a clip that does not loop fires once";
}

TEST_F(AnimatorEventTest, ACrossfadePlaysBothStatesAndMergesTheirEventsByTime) {
    Rig rig = MakeRig();
    rig.animator->Play("Swing");
    Step(1, 0.3);  // the fade begins 0.05 s in: Begin at 0.05, Open at 0.1, Close at 0.2
    EXPECT_THAT(rig.listener->calls, ElementsAre("Begin@1", "Open@1", "Close@1"));
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(Playing(*rig.animator, "Swing"));
    // `Swing` exits at 0.1 * 0.5 = 0.05 s, so `Looping` had played 0.25 s of the 0.3 s fade. This
    // step ends the fade halfway through and brings `Looping` to 0.35 s.
    Step(1, 0.1);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(Playing(*rig.animator, "Looping"));
    EXPECT_NEAR(rig.animator->GetCurrentStateInfo(0).NormalizedTime, 0.35 / 0.5, 1e-5);
}

TEST_F(AnimatorEventTest, EventsFireInTheFrameThatPassesThem) {
    Rig rig = MakeRig();
    rig.animator->Play("Attack");
    Step(12);  // 1/60 s frames: 0.1 s falls in frame 6, 0.2 s in frame 12
    EXPECT_THAT(rig.listener->calls, ElementsAre("Open@6", "Close@12"));
}

TEST_F(AnimatorEventTest, EventsAtTheClipEndFireOncePerLoopBeforeTheNextLoopBegins) {
    Rig rig = MakeRig();
    rig.animator->Play("Looping");
    // Two steps make one 0.5 s loop. Frames 2 and 4 land exactly on the loop's end, so each calls
    // `End` and then the `Begin` of the next round, while frame 3 passes nothing.
    Step(4, QUARTER);
    EXPECT_THAT(rig.listener->calls, ElementsAre("Begin@1", "End@2", "Begin@2", "End@4", "Begin@4"));
}

TEST_F(AnimatorEventTest, APauseFreezesGameTimeAnimatorsButNotRealTimeOnes) {
    Engine::Time::SetTimeScale(0);
    Rig game = MakeRig("anim/Loading");
    Rig screen = MakeRig("anim/Loading");
    screen.animator->UpdateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    game.animator->Play("Show");
    screen.animator->Play("Show");
    // Sixty frames are one unscaled second. The 0.5 s clip ends in frame 30 for the real-time
    // animator, while the other one gets steps of zero length.
    Step(60);

    EXPECT_THAT(game.listener->calls, IsEmpty());
    EXPECT_TRUE(Playing(*game.animator, "Show"));
    EXPECT_FLOAT_EQ(game.animator->GetCurrentStateInfo(0).NormalizedTime, 0);
    EXPECT_THAT(screen.listener->calls, ElementsAre("FinishShow@30"));
    EXPECT_TRUE(Playing(*screen.animator, "ShowedIdle"));

    Engine::Time::SetTimeScale(1);
    Step(30);
    // Frames were counted during the pause too, so the 30 frames the clip needs end at 60 + 30 =
    // 90.
    EXPECT_THAT(game.listener->calls, ElementsAre("FinishShow@90"));
}

TEST_F(AnimatorEventTest, OverridingTheCustomClipChangesLengthAndEvents) {
    Rig rig = MakeRig();
    std::vector<std::string> clips;
    for (const Engine::AnimationClip* clip : rig.animator->Clips()) {
        clips.push_back(clip->Name() + ":" + std::to_string(clip->Length).substr(0, 3));
    }
    // Each clip appears once, in the order the states first use it: `Run` and `Swing` add nothing
    // new, and the second layer's `Wave` comes last.
    EXPECT_THAT(clips, ElementsAre("Idle:1.0", "Attack:0.5", "custom:1.0", "Loop:0.5", "Calls:0.5", "Pop:1.0",
                                   "Wave:0.4"));

    const auto* wave = Engine::AssetDatabase::Load<Engine::AnimationClip>("anim/Wave");
    EXPECT_FALSE(rig.animator->SetOverride("Nothing", wave));
    // The key is the name of the authored clip, `custom`, and not that of the state `Custom`.
    EXPECT_TRUE(rig.animator->SetOverride("custom", wave));
    rig.animator->Play("Custom");
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentStateInfo(0).Length, 0.4f);
    // The frames end at 0.25 s and 0.5 s, so the replacement's event at 0.4 s belongs to the
    // second.
    Step(2, QUARTER);
    EXPECT_THAT(rig.listener->calls, ElementsAre("End@2"));

    rig.animator->SetOverride("custom", nullptr);
    // Null removes the override, and the state already playing sees the authored length at once,
    // without a step.
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentStateInfo(0).Length, 1);
}

TEST_F(AnimatorEventTest, EventPassesItsAssetAndAMissingMethodWritesOneLine) {
    Rig rig = MakeRig();
    rig.animator->Play("Calls");
    Step(2, QUARTER);
    EXPECT_THAT(rig.listener->calls, ElementsAre("Stage:Wave@1"));
    // The event without a method does not stop the other one at the same time from being called.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("'Missing'"));
}

TEST_F(AnimatorPoseTest, CurvesMoveTheObjectSwitchAChildAndCanSwitchTheObjectOff) {
    Rig rig = MakeRig();
    SceneObject& arrow = Make("Arrow", rig.object);
    rig.animator->Play("Pop");
    // At 0.25 s the position is 2 * 0.25 = 0.5. The next step reaches 0.5 s, where x is 1 and the
    // key that switches `Arrow` off applies; 0.75 s does the same to the object itself.
    Step(1, QUARTER);
    EXPECT_FLOAT_EQ(rig.object->GetTransform().LocalPosition().x, 0.5f);
    EXPECT_TRUE(arrow.IsActiveSelf());
    Step(1, QUARTER);
    EXPECT_FLOAT_EQ(rig.object->GetTransform().LocalPosition().x, 1);
    EXPECT_FALSE(arrow.IsActiveSelf());
    Step(1, QUARTER);
    EXPECT_FALSE(rig.object->IsActiveSelf()) << "switched off by its own clip";

    // Reused like a pop-up: switched on and played again.
    rig.object->SetActive(true);
    // Switching the object on again starts the controller from its default state, so the clip has
    // to be asked for once more.
    rig.animator->Play("Pop");
    Step(1, QUARTER);
    EXPECT_TRUE(rig.object->IsActiveSelf());
    EXPECT_FLOAT_EQ(rig.object->GetTransform().LocalPosition().x, 0.5f);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace Testing
