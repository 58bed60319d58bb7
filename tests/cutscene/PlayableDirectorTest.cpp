/*
 * Drives cutscene playback in a small test world and compares what happened with what each test
 * expects. The fixture writes timeline files, a director plays one of them, and stepped frames
 * move its time; the first frame after a start or resume shows the current time without moving it,
 * so N frames of 0.125 s after Play stand at (N - 1) * 0.125 s. Two test types turn callbacks into
 * text: clip behaviours append to one log shared by the whole process, and a listener component
 * keeps its own list of signals with the director's time.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/cutscene/TimelineAsset.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Methods.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::PlayableDirector;
using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double STEP = 0.125;  // seconds per test frame; exact in binary, so times land exactly

/// Every call a test clip's behaviour receives, in order: "lock:process Unit@0.125".
std::vector<std::string>& ClipLog() {
    // One log outlives the behaviours that write to it, so a "destroy" line can be read after its
    // object is gone. It also carries over between tests, which is why SetUp empties it.
    static std::vector<std::string> log;
    return log;
}

// std::to_string gives six decimals, so 0.125 goes from "0.125000" to "0.125", and 1 from
// "1.000000" through "1." to "1". The rounding also lets 0.425, which binary cannot hold exactly,
// compare as plain text.
std::string Seconds(float value) {
    std::string text = std::to_string(value);
    // The decimal point stops this trim, so zeros before it survive: "10.000000" becomes "10." and
    // not "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

class TestClipBehaviour : public Engine::PlayableBehaviour {
public:
    // The parameter hides the member here and has been moved from by the time the body runs. Note
    // reads the member, which is already filled, so even this first line carries the label.
    explicit TestClipBehaviour(std::string label) : label(std::move(label)) { Note("create"); }
    void OnGraphStart() override { Note("graphStart"); }
    void OnGraphStop() override { Note("graphStop"); }
    void OnPlayableDestroy() override { Note("destroy"); }
    void OnBehaviourPlay(const Engine::FrameInfo&) override { Note("play"); }
    // The state is part of the text because a pause can come from the clip's end as well as from
    // the director. The tests expect "Paused" in both cases, although at a clip's end the director
    // itself plays on.
    void OnBehaviourPause(const Engine::FrameInfo& info) override {
        Note(info.EffectivePlayState == Engine::PlayState::Paused ? "pause:Paused" : "pause:Playing");
    }
    // localTime counts from the clip's start: with a clip starting at 0.25, director time 0.375
    // logs "@0.125". A null object means the track is unbound.
    void ProcessFrame(SceneObject* bound, float localTime, const Engine::FrameInfo&) override {
        Note("process " + (bound != nullptr ? bound->Name() : std::string("none")) + "@" +
             Seconds(localTime));
    }

private:
    void Note(const std::string& what) { ClipLog().push_back(label + ":" + what); }
    std::string label;
};

/// A game clip kind, made by its type name from the timeline file.
class CutsceneTestClip : public Engine::PlayableAsset {
public:
    std::string label = "clip";

    // The caller owns the result, and each call logs one "create" line. That is how a test sees
    // that a second Play builds a new behaviour instead of reusing the old one.
    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour() const override {
        return std::make_unique<TestClipBehaviour>(label);
    }

    template <class V>
    void VisitFields(V& visit) {
        visit("label", label);
    }
};

TOWNHOLD_REFLECTED(CutsceneTestClip);
// Makes the name a known track kind. Without it a timeline using this kind would get the same
// report as "Wobble" does in the track kinds test.
TOWNHOLD_TRACK_KIND(UnitTimelineTrack);

/// Notes the signals it receives with the director time they came at: "Open@0.25".
class CutsceneSignalListener : public Engine::Component {
public:
    // Not owned, and may stay null for a listener that just has to receive signals: its notes then
    // end in "@?". SwapTimeline dereferences it, so it must be set before that signal can fire.
    PlayableDirector* director = nullptr;
    const Engine::TimelineAsset* next = nullptr;  ///< what `SwapTimeline` gives the director
    std::vector<std::string> calls;

    void Open() { Note("Open"); }
    void Close() { Note("Close"); }
    void Finish() { Note("Finish"); }
    // Runs inside the director's own marker pass, so the timeline is replaced while the old one is
    // still being walked. It adds nothing to `calls`, and a null `next` clears the timeline.
    void SwapTimeline() { director->SetAsset(next); }

    template <class V>
    void VisitFields(V&) {}

private:
    // The time is the one the frame has moved to, not the marker's own: a signal at 0.25 passed by
    // a frame that lands on 0.425 is noted as "@0.425".
    void Note(const std::string& what) {
        calls.push_back(what + "@" + (director != nullptr ? Seconds(director->Time()) : std::string("?")));
    }
};

TOWNHOLD_COMPONENT(CutsceneSignalListener);
// Signals in a timeline name these methods under "method", and animation clip events name them
// under "function", so the spelling must match the files.
TOWNHOLD_METHOD(CutsceneSignalListener, Open);
TOWNHOLD_METHOD(CutsceneSignalListener, Close);
TOWNHOLD_METHOD(CutsceneSignalListener, Finish);
TOWNHOLD_METHOD(CutsceneSignalListener, SwapTimeline);

class CutsceneWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ClipLog().clear();
        // With no tracks there are no clips, bindings or signals to report errors, which leaves
        // the director's clock on its own.
        content.Write("cutscenes/Short", R"({"type": "TimelineAsset", "duration": 1, "tracks": []})");
        // Tests address these tracks by position, 0 CharacterRoot to 5 Markers, so inserting one
        // in between breaks them. Starts, ends and marker times are multiples of 0.125 and fall
        // exactly on a frame: 0.25 is the third frame after Play, 0.5 the fifth, 0.75 the seventh.
        // The markers are written latest first, so firing in time order cannot come from file
        // order. One signal names its component too, the others just the method.
        content.Write("cutscenes/Climb", R"({"type": "TimelineAsset", "duration": 1, "tracks": [
            {"name": "CharacterRoot", "kind": "Animation", "clips": [{"start": 0, "duration": 0.5, "state": "Dance"}]},
            {"name": "CharacterVisual", "kind": "Animation", "clips": [{"start": 0, "duration": 0.5, "state": "Dance"}]},
            {"name": "Unit", "kind": "UnitTimelineTrack", "clips": [
              {"start": 0.25, "duration": 0.25, "behaviour": {"type": "CutsceneTestClip", "label": "lock"}}]},
            {"name": "Props", "kind": "Activation", "clips": [{"start": 0.25, "duration": 0.25}]},
            {"name": "Shots", "kind": "Camera", "clips": [{"start": 0.25, "duration": 0.25, "camera": "CloseUp"}]},
            {"name": "Markers", "kind": "Marker", "markers": [
              {"time": 0.75, "kind": "Signal", "call": {"method": "Finish"}},
              {"time": 0.5, "kind": "ContinueMarker"},
              {"time": 0.375, "kind": "Signal", "call": {"component": "CutsceneSignalListener", "method": "Close"}},
              {"time": 0.25, "kind": "Signal", "call": {"method": "Open"}}]}]})");
        content.Write("anim/Dance", R"({"type": "AnimationClip", "length": 1, "loop": true})");
        // Idle is the default state, so a state machine found in Dance was put there by the
        // animation track.
        content.Write("anim/Dancer", R"({"type": "AnimatorController", "layers": [{"name": "Base",
            "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Dance", "clip": "anim/Dance"}]}]})");
    }

    // A null from Load is passed on, so a test that dereferences the result asserts on it first.
    static const Engine::TimelineAsset* Timeline(const std::string& path) {
        return Engine::AssetDatabase::Load<Engine::TimelineAsset>(path);
    }

    // Leaves the director stopped, so that a test can set modes, bindings and subscriptions before
    // it calls Play.
    PlayableDirector& MakeDirector(const std::string& asset, const std::string& name = "Director") {
        PlayableDirector& director = Make(name).AddComponent<PlayableDirector>();
        director.SetAsset(Engine::AssetDatabase::Load<Engine::TimelineAsset>(asset));
        return director;
    }

    void Frames(int count) { Step(count, STEP); }

    ContentFolder content;
};

// ---- Playing, pausing, stopping, time ----

class CutscenePlayback : public CutsceneWorld {};

TEST_F(CutscenePlayback, PlaysToItsEndThenStopsInTheFirstFrameAtOrPastTheDuration) {
    PlayableDirector& director = MakeDirector("cutscenes/Short");
    std::vector<std::string> events;
    director.Played.Subscribe(&events, [&events](PlayableDirector&) { events.push_back("played"); });
    // Notes the frame number, and adds " playing" if the director still claims to play inside the
    // callback. The expected "stopped@9" therefore also shows that the state changes before
    // subscribers are told. Nine is one frame showing 0 plus eight steps of 0.125 to reach 1.0.
    director.Stopped.Subscribe(&events, [&events](PlayableDirector& d) {
        events.push_back("stopped@" + std::to_string(Engine::Time::FrameCount()) +
                         (d.IsPlaying() ? " playing" : ""));
    });
    EXPECT_FALSE(director.IsPlaying());
    director.Play();
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_EQ(director.State(), Engine::PlayState::Playing);
    EXPECT_FLOAT_EQ(director.Duration(), 1.0f);

    Frames(1);  // shows time 0 in the frame it starts
    EXPECT_FLOAT_EQ(director.Time(), 0.0f);
    Frames(7);
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_FLOAT_EQ(director.Time(), 0.875f);
    Frames(1);  // reaches 1.0
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(director.State(), Engine::PlayState::Paused);
    EXPECT_FLOAT_EQ(director.Time(), 0.0f) << "a stop goes back to the start";
    EXPECT_THAT(events, ElementsAre("played", "stopped@9"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CutscenePlayback, WrapModesHoldAndLoopKeepPlaying) {
    PlayableDirector& hold = MakeDirector("cutscenes/Short", "Hold");
    hold.WrapMode = Engine::DirectorWrapMode::Hold;
    PlayableDirector& loop = MakeDirector("cutscenes/Short", "Loop");
    loop.WrapMode = Engine::DirectorWrapMode::Loop;
    hold.Play();
    loop.Play();
    // The ten steps go 0.25 s past the end. Hold stays at the duration and still counts as
    // playing; Loop carries the excess over, 1.25 - 1 = 0.25.
    Frames(11);  // 10 frames of advance: 1.25 s
    EXPECT_TRUE(hold.IsPlaying());
    EXPECT_FLOAT_EQ(hold.Time(), 1.0f);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_FLOAT_EQ(loop.Time(), 0.25f);
}

TEST_F(CutscenePlayback, PauseFreezesTimeAndResumeGoesOnFromThere) {
    PlayableDirector& director = MakeDirector("cutscenes/Short");
    int pauses = 0;
    director.Paused.Subscribe(&pauses, [&pauses](PlayableDirector&) { ++pauses; });
    director.Play();
    Frames(3);
    director.Pause();
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_TRUE(director.IsPaused());
    // The three frames before the pause left the time at 0.25, and these four must add nothing to
    // it.
    Frames(4);
    EXPECT_FLOAT_EQ(director.Time(), 0.25f);
    director.Resume();
    EXPECT_TRUE(director.IsPlaying());
    Frames(3);  // the first shows the resumed time, then two steps
    EXPECT_FLOAT_EQ(director.Time(), 0.5f);
    director.Pause();
    director.Play();  // play on a paused director resumes it
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_FLOAT_EQ(director.Time(), 0.5f);
    // One event for each Pause call; the frames spent paused raise no more.
    EXPECT_EQ(pauses, 2);
}

TEST_F(CutscenePlayback, SetTimeJumpsAndClampsToTheTimeline) {
    PlayableDirector& director = MakeDirector("cutscenes/Short");
    director.Play();
    Frames(1);
    director.SetTime(0.75f);
    EXPECT_FLOAT_EQ(director.Time(), 0.75f);
    // A jump acts like a start: the first frame shows 0.75, and the second adds a step to give
    // 0.875.
    Frames(2);
    EXPECT_FLOAT_EQ(director.Time(), 0.875f);
    // No frame runs between these calls and the reads, so the clamping to 0 and to the duration is
    // done by SetTime itself.
    director.SetTime(5.0f);
    EXPECT_FLOAT_EQ(director.Time(), 1.0f);
    director.SetTime(-1.0f);
    EXPECT_FLOAT_EQ(director.Time(), 0.0f);
    director.Stop();
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_FLOAT_EQ(director.Time(), 0.0f);
}

TEST_F(CutscenePlayback, GameTimeDirectorFreezesAtTimeScaleZeroAndAnUnscaledOneGoesOn) {
    PlayableDirector& scaled = MakeDirector("cutscenes/Short", "Scaled");
    PlayableDirector& unscaled = MakeDirector("cutscenes/Short", "Unscaled");
    unscaled.UpdateMode = Engine::DirectorUpdateMode::UnscaledGameTime;
    scaled.Play();
    unscaled.Play();
    // In the four frames below the unscaled director takes three steps to 0.375. The scaled one
    // stays at 0 but is not paused by this: it still counts as playing.
    Engine::Time::SetTimeScale(0);
    Frames(4);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_FLOAT_EQ(scaled.Time(), 0.0f);
    EXPECT_FLOAT_EQ(unscaled.Time(), 0.375f);
    Engine::Time::SetTimeScale(1);
    // The scaled director already had its unmoving first frame while the scale was 0, so this
    // single frame adds a whole step.
    Frames(1);
    EXPECT_FLOAT_EQ(scaled.Time(), 0.125f);
}

TEST_F(CutscenePlayback, PlayWithoutATimelineReportsAndDoesNothing) {
    PlayableDirector& director = MakeDirector("cutscenes/Short");
    director.SetAsset(nullptr);
    director.Play();
    Frames(1);
    EXPECT_FALSE(director.IsPlaying());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("without a timeline"));
}

// ---- Tracks and bindings ----

class CutsceneTracks : public CutsceneWorld {};

TEST_F(CutsceneTracks, ListsOutputTracksInOrderAndBindsObjectsToThem) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    const std::vector<Engine::TrackInfo> tracks = director.OutputTracks();
    std::vector<std::string> listed;
    for (const Engine::TrackInfo& track : tracks) {
        listed.push_back(std::to_string(track.Index) + " " + track.Name + " " + track.Kind);
    }
    EXPECT_THAT(listed, ElementsAre("0 CharacterRoot Animation", "1 CharacterVisual Animation",
                                    "2 Unit UnitTimelineTrack", "3 Props Activation", "4 Shots Camera",
                                    "5 Markers Marker"));

    SceneObject& unit = Make("Unit");
    // A TrackInfo and a plain index reach the same binding. The calls below mix the two forms to
    // show it.
    EXPECT_EQ(director.GetGenericBinding(tracks[2]), nullptr);
    director.SetGenericBinding(tracks[2], &unit);
    EXPECT_EQ(director.GetGenericBinding(2), &unit);
    director.ClearGenericBinding(2);
    EXPECT_EQ(director.GetGenericBinding(2), nullptr);

    director.SetGenericBinding(2, &unit);
    SceneObject::Destroy(unit);
    // Destruction waits for the end of a frame, so the binding is read again after one step.
    Frames(1);
    EXPECT_EQ(director.GetGenericBinding(2), nullptr) << "a destroyed object reads as unbound";

    // Climb has tracks 0 to 5. Binding index 9 is reported and stores nothing; reading index 9
    // gives null without a second report, hence the single error.
    director.SetGenericBinding(9, &Make("Stray"));
    EXPECT_EQ(director.GetGenericBinding(9), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("no track 9"));
}

TEST_F(CutsceneTracks, AuthoredDirectorBindsByTrackNameAndPlaysOnAwakeUntilDisabled) {
    // Bindings go by track name and by the ids inside the template: Props is track 3, and id 2 is
    // Ladder. The name "Missing" fits no track; it is reported without stopping the other binding
    // or the playback. WrapMode 0 reads back as Hold.
    content.Write("templates/Tower",
                  R"({"type": "Template", "root": {"name": "Tower", "id": 1, "components": [
        {"type": "PlayableDirector", "Asset": "cutscenes/Climb", "PlayOnAwake": true, "WrapMode": 0,
         "Bindings": [{"track": "Props", "target": 2}, {"track": "Missing", "target": 2}]}],
        "children": [{"name": "Ladder", "id": 2}]}})");
    const auto* tower = Engine::AssetDatabase::Load<Engine::Template>("templates/Tower");
    ASSERT_NE(tower, nullptr);
    // No frame is stepped in this test, so both the bindings and PlayOnAwake have to take effect
    // during this call.
    SceneObject& instance = Engine::Instantiate(*tower);
    auto* director = instance.GetComponent<PlayableDirector>();
    ASSERT_NE(director, nullptr);
    SceneObject* ladder = director->GetGenericBinding(3);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->Name(), "Ladder");
    EXPECT_EQ(director->GetGenericBinding(2), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("no track 'Missing'"));
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(director->WrapMode, Engine::DirectorWrapMode::Hold);
    director->SetEnabled(false);
    EXPECT_FALSE(director->IsPlaying()) << "a disabled director stops";
}

TEST_F(CutsceneTracks, ActivationTrackSwitchesItsObjectOnDuringItsClip) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    SceneObject& props = Make("Props");
    director.SetGenericBinding(3, &props);
    director.Play();
    // At time 0 the clip has not begun, and the track already holds the object off. The clip
    // covers 0.25 up to, but not including, 0.5.
    Frames(1);
    EXPECT_FALSE(props.IsActiveSelf());
    Frames(2);  // 0.25
    EXPECT_TRUE(props.IsActiveSelf());
    Frames(2);  // 0.5: the clip is over
    EXPECT_FALSE(props.IsActiveSelf());
}

TEST_F(CutsceneTracks, AnimationTrackPlaysItsStateOnlyOnAnEnabledStateMachine) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    const auto* controller = Engine::AssetDatabase::Load<Engine::AnimatorController>("anim/Dancer");
    Engine::Animator& visual = Make("Visual").AddComponent<Engine::Animator>();
    visual.Controller = controller;
    Engine::Animator& root = Make("Root").AddComponent<Engine::Animator>();
    root.Controller = controller;
    root.SetEnabled(false);
    director.SetGenericBinding(0, &root.GetObject());
    director.SetGenericBinding(1, &visual.GetObject());
    // This test runs to 0.75 and passes the three signals. Without a receiver each would be
    // reported, and the empty error list expected at the end would fail.
    director.SetGenericBinding(5, &Make("Receiver").AddComponent<CutsceneSignalListener>().GetObject());
    director.Play();
    Frames(2);
    EXPECT_TRUE(visual.GetCurrentStateInfo(0).IsName("Dance"));

    root.SetEnabled(true);  // as a unit clip does mid-cutscene
    // The root missed the clip's start because it was off. At 0.25 it must still be put into
    // Dance, so being enabled matters frame by frame and not just when the clip begins.
    Frames(1);
    EXPECT_TRUE(root.GetCurrentStateInfo(0).IsName("Dance")) << "driven once it is enabled, within its clip";

    root.SetEnabled(false);
    Frames(3);  // past the clip's end at 0.5
    root.SetEnabled(true);
    // Now at 0.75, after the clip. Idle means that the track leaves the root alone, and also that
    // the earlier Dance was not kept while it was off.
    Frames(1);
    EXPECT_TRUE(root.GetCurrentStateInfo(0).IsName("Idle")) << "not driven outside its clip";
    EXPECT_THAT(Errors(), IsEmpty());
}

// A clip named on an animation track poses the bound object straight from its curves (no controller),
// the root's local position included, and fires its events, only while the state machine is enabled.
TEST_F(CutsceneTracks, AnimationTrackSamplesANamedClipOnAStateMachineWithoutController) {
    // Two keys a second apart make each curve a ramp, so poses are easy to work out: 0.375 s into
    // the clip, z is 4 * 0.375 = 1.5 and the arm's turn is 80 * 0.375 = 30 degrees.
    content.Write("anim/Walk", R"({"type": "AnimationClip", "length": 1, "curves": [
        {"path": "", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 4]}]},
        {"path": "Arm", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 80, 0]}]}],
        "events": [{"time": 0, "function": "Open"}, {"time": 0.5, "function": "Close"}]})");
    // Starting at 0.25 keeps clip time and director time apart: the events at clip times 0 and 0.5
    // are noted at 0.25 and 0.75.
    content.Write("cutscenes/Walk", R"({"type": "TimelineAsset", "duration": 1.5, "tracks": [
        {"name": "CharacterRoot", "kind": "Animation", "clips": [{"start": 0.25, "duration": 1, "clip": "anim/Walk"}]}]})");
    struct Case {
        const char* name;
        bool onFromTheStart;  // else switched on at 0.375 s, past the clip's first event
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"on from the start: both events, the first at the clip's start", true, {"Open@0.25", "Close@0.75"}},
        {"switched on mid-clip: only what comes after", false, {"Close@0.75"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayableDirector& director = MakeDirector("cutscenes/Walk");
        SceneObject& unit = Make("Unit");
        Make("Arm", &unit);
        // The clip's keys hold x at 0, so x tells the two outcomes apart: 5 means not posed yet, 0
        // means the clip has set the whole position and not just z.
        unit.GetTransform().SetLocalPosition({5, 0, 0});
        Engine::Animator& root = unit.AddComponent<Engine::Animator>();  // no controller, as bound by code
        root.SetEnabled(c.onFromTheStart);
        CutsceneSignalListener& listener = unit.AddComponent<CutsceneSignalListener>();
        listener.director = &director;
        director.SetGenericBinding(0, &unit);
        director.Play();
        Frames(4);  // 0.375: 0.125 into the clip
        if (!c.onFromTheStart) {
            EXPECT_FLOAT_EQ(unit.GetTransform().LocalPosition().x, 5.0f)
                << "an off state machine is not posed";
            // Switched on 0.125 s into the clip, the object has lost the event at clip time 0 for
            // good, while the one at 0.5 still lies ahead.
            root.SetEnabled(true);
        }
        Frames(2);  // 0.625: 0.375 into the clip
        EXPECT_NEAR(unit.GetTransform().LocalPosition().z, 1.5f, 1e-4f);
        EXPECT_NEAR(unit.GetTransform().LocalPosition().x, 0.0f, 1e-4f) << "the root follows the clip";
        EXPECT_NEAR(unit.GetTransform().Find("Arm")->LocalRotation().EulerAngles().y, 30.0f, 0.01f);
        Frames(10);  // past the end
        EXPECT_EQ(listener.calls, c.calls);
        SceneObject::Destroy(unit);
        SceneObject::Destroy(director.GetObject());
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CutsceneTracks, ALoopingClipFiresItsEventOnceALoopAndAMissingChildIsReportedOnce) {
    // The clip's 0.1 s loop is shorter than a test frame, so events have to be counted by the time
    // covered and not once a frame. The bound object gets no child named "Hand".
    content.Write("anim/Tap", R"({"type": "AnimationClip", "length": 0.1, "loop": true, "curves": [
        {"path": "Hand", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}],
        "events": [{"time": 0.04, "function": "Open"}]})");
    content.Write("cutscenes/Tap", R"({"type": "TimelineAsset", "tracks": [
        {"name": "CharacterVisual", "kind": "Animation", "clips": [{"start": 0, "duration": 2, "clip": "anim/Tap"}]}]})");
    PlayableDirector& director = MakeDirector("cutscenes/Tap");
    SceneObject& visual = Make("Visual");
    visual.AddComponent<Engine::Animator>();
    CutsceneSignalListener& listener = visual.AddComponent<CutsceneSignalListener>();
    listener.director = &director;
    director.SetGenericBinding(0, &visual);
    director.Play();
    Frames(1);
    // From 0 to 0.3 the event is passed at 0.04, 0.14 and 0.24.
    Step(1, 0.3);  // one long frame: three loops
    EXPECT_EQ(listener.calls.size(), 3u);
    // Two steps from 0.3 pass 0.34, 0.44 and 0.54, which doubles the count.
    Frames(2);  // to 0.55
    EXPECT_EQ(listener.calls.size(), 6u);
    // Four frames have run by now, yet the absent child has been reported a single time.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("child 'Hand'"));
}

TEST_F(CutsceneTracks, CameraTrackBoundToTheBrainMakesTheClipCameraLiveDuringTheClip) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    Engine::CameraBrain& brain = Make("MainCamera").AddComponent<Engine::CameraBrain>();
    Engine::VirtualCamera& follow = Make("Follow").AddComponent<Engine::VirtualCamera>();
    follow.Priority = 100;
    Engine::VirtualCamera& closeUp = Make("Shot").AddComponent<Engine::VirtualCamera>();
    closeUp.Priority = 5;
    // "CloseUp" is a key into the director's references. The object itself is called "Shot", so
    // the match cannot come from its own name.
    director.SetReference("CloseUp", &closeUp.GetObject());
    director.SetGenericBinding(4, &brain.GetObject());
    director.Play();
    Frames(3);  // 0.25: the shot's clip begins
    EXPECT_GT(closeUp.Priority, follow.Priority);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &closeUp);
    // The clip's end gives back the camera's own priority of 5, and the brain returns to the
    // follow camera with its 100.
    Frames(2);  // 0.5: over
    EXPECT_EQ(closeUp.Priority, 5);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &follow);
}

TEST_F(CutsceneTracks, CameraTrackWithoutTheBrainDecidesNothing) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    Engine::VirtualCamera& closeUp = Make("CloseUp").AddComponent<Engine::VirtualCamera>();
    closeUp.Priority = 5;
    // Track 4 is left unbound. Three frames later, at 0.25, its clip has begun, and the camera's
    // priority must still be untouched.
    director.Play();
    Frames(3);
    EXPECT_EQ(closeUp.Priority, 5);
}

TEST_F(CutsceneTracks, OverlappingCameraClipsKeepTheLaterOneLiveWithoutRaisingEachOtherWithoutEnd) {
    // The timeline lasts 3 s, longer than either clip, so the priorities read at 2.0 were put back
    // by the clips ending and not by the director stopping.
    content.Write("cutscenes/TwoShots", R"({"type": "TimelineAsset", "duration": 3, "tracks": [
        {"name": "Wide", "kind": "Camera", "clips": [{"start": 0, "duration": 2, "camera": "Wide"}]},
        {"name": "Close", "kind": "Camera", "clips": [{"start": 0.25, "duration": 0.75, "camera": "CloseUp"}]}]})");
    PlayableDirector& director = MakeDirector("cutscenes/TwoShots");
    Engine::CameraBrain& brain = Make("MainCamera").AddComponent<Engine::CameraBrain>();
    Engine::VirtualCamera& follow = Make("Follow").AddComponent<Engine::VirtualCamera>();
    follow.Priority = 100;
    Engine::VirtualCamera& wide = Make("WideShot").AddComponent<Engine::VirtualCamera>();
    wide.Priority = 5;
    Engine::VirtualCamera& closeUp = Make("CloseShot").AddComponent<Engine::VirtualCamera>();
    closeUp.Priority = 7;
    director.SetReference("Wide", &wide.GetObject());
    director.SetReference("CloseUp", &closeUp.GetObject());
    director.SetGenericBinding(0, &brain.GetObject());
    director.SetGenericBinding(1, &brain.GetObject());
    director.Play();

    Frames(1);  // 0: only the wide clip
    EXPECT_EQ(brain.ActiveVirtualCamera(), &wide);
    Frames(2);  // 0.25: both clips; the later one is live
    EXPECT_EQ(brain.ActiveVirtualCamera(), &closeUp);
    // Taken in the first frame of the overlap and compared five frames later. If each clip kept
    // setting its camera above the highest priority it finds, both values would climb in every
    // frame.
    const int wideRaised = wide.Priority;
    const int closeRaised = closeUp.Priority;
    EXPECT_GT(wideRaised, follow.Priority);
    EXPECT_GT(closeRaised, wideRaised);
    Frames(5);  // 0.875: still both
    EXPECT_EQ(wide.Priority, wideRaised) << "overlapping clips must not push each other up";
    EXPECT_EQ(closeUp.Priority, closeRaised);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &closeUp);
    // The close-up gets its 7 back, while the wide camera keeps its raised priority, still above
    // the follow camera's 100, and is live again.
    Frames(1);  // 1.0: the close-up clip is over
    EXPECT_EQ(closeUp.Priority, 7);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &wide);
    Frames(8);  // 2.0: both over
    EXPECT_EQ(follow.Priority, 100);
    EXPECT_EQ(wide.Priority, 5);
    EXPECT_EQ(closeUp.Priority, 7);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &follow);
    EXPECT_THAT(Errors(), IsEmpty());
}

// ---- Game clips ----

class CutsceneClips : public CutsceneWorld {};

TEST_F(CutsceneClips, BehaviourLivesFromPlayToStopAndIsProcessedOnlyDuringItsClip) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    director.SetGenericBinding(2, &Make("Unit"));
    director.Play();
    // The graph is built inside Play, before any frame and well before the clip's start at 0.25.
    EXPECT_THAT(ClipLog(), ElementsAre("lock:create", "lock:graphStart"));
    ClipLog().clear();
    Frames(3);  // 0, 0.125, 0.25
    Frames(2);  // 0.375, 0.5: the clip ends
    // The frame at 0.5 pauses the behaviour without processing it, since the clip's end is not
    // part of the clip.
    EXPECT_THAT(ClipLog(), ElementsAre("lock:play", "lock:process Unit@0", "lock:process Unit@0.125",
                                       "lock:pause:Paused"));
    ClipLog().clear();
    // The behaviour was already paused when its clip ended, so stopping adds no second pause line.
    director.Stop();
    EXPECT_THAT(ClipLog(), ElementsAre("lock:graphStop", "lock:destroy"));
}

TEST_F(CutsceneClips, DirectorPauseAndStopPauseAnActiveBehaviour) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    director.Play();
    Frames(4);  // 0.375: inside the clip, unbound
    director.Pause();
    Frames(2);
    EXPECT_THAT(ClipLog(), ElementsAre("lock:create", "lock:graphStart", "lock:play", "lock:process none@0",
                                       "lock:process none@0.125", "lock:pause:Paused"));
    ClipLog().clear();
    director.Resume();
    // Time does not move in the first frame after a resume, so local time 0.125 is processed a
    // second time. A behaviour must cope with seeing the same time twice.
    Frames(1);
    EXPECT_THAT(ClipLog(), ElementsAre("lock:play", "lock:process none@0.125"));
    ClipLog().clear();
    // The clip is active here, so the behaviour is paused before the graph stops, unlike a stop
    // after the clip's end.
    director.Stop();
    EXPECT_THAT(ClipLog(), ElementsAre("lock:pause:Paused", "lock:graphStop", "lock:destroy"));
    ClipLog().clear();
    director.Play();  // a new graph, a new behaviour
    EXPECT_THAT(ClipLog(), ElementsAre("lock:create", "lock:graphStart"));
}

TEST_F(CutsceneClips, DestroyingTheDirectorTearsTheGraphDown) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    director.Play();
    Frames(3);
    SceneObject::Destroy(director.GetObject());
    Frames(1);
    EXPECT_THAT(ClipLog(),
                ElementsAre("lock:create", "lock:graphStart", "lock:play", "lock:process none@0",
                            "lock:process none@0.125", "lock:pause:Paused", "lock:graphStop", "lock:destroy"))
        << "destruction waits for the end of the frame";
}

TEST_F(CutsceneClips, AnotherTimelineWhilePlayingTearsTheOldGraphDownAndPlaysTheNewOne) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    director.GetObject().AddComponent<CutsceneSignalListener>().director = &director;  // receives the signals
    director.Play();
    Frames(4);  // 0.375: the unit clip is active
    ClipLog().clear();
    // The old graph logs the same three lines as a Stop would, but the director goes on playing
    // from 0. Going from six tracks to none, and back again below, would expose per-track state
    // kept from the graph before.
    director.SetAsset(Timeline("cutscenes/Short"));  // fewer tracks than the graph it replaces
    EXPECT_THAT(ClipLog(), ElementsAre("lock:pause:Paused", "lock:graphStop", "lock:destroy"));
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_FLOAT_EQ(director.Time(), 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(director.Time(), 0.25f);

    ClipLog().clear();
    // Short has no clips, so taking its graph down logs nothing and these lines come from the new
    // graph alone.
    director.SetAsset(Timeline("cutscenes/Climb"));  // more tracks than the graph it replaces
    EXPECT_THAT(ClipLog(), ElementsAre("lock:create", "lock:graphStart"));
    Frames(4);
    EXPECT_THAT(ClipLog(), ElementsAre("lock:create", "lock:graphStart", "lock:play", "lock:process none@0",
                                       "lock:process none@0.125"));

    director.Pause();
    director.SetAsset(Timeline("cutscenes/Short"));
    EXPECT_TRUE(director.IsPaused()) << "a paused director stays paused on its new timeline";
    director.Stop();
    director.SetAsset(Timeline("cutscenes/Climb"));
    EXPECT_FALSE(director.IsPlaying()) << "a stopped one stays stopped";
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CutsceneClips, AMarkerThatChangesTheTimelineEndsThePassOfTheOldOne) {
    content.Write("cutscenes/Swap", R"({"type": "TimelineAsset", "duration": 1, "tracks": [
        {"name": "Unit", "kind": "UnitTimelineTrack", "clips": [
          {"start": 0, "duration": 1, "behaviour": {"type": "CutsceneTestClip", "label": "lock"}}]},
        {"name": "Markers", "kind": "Signal", "markers": [
          {"time": 0.25, "kind": "Signal", "call": {"method": "SwapTimeline"}}]}]})");
    struct Case {
        const char* name;
        const char* next;  // null: the marker clears the timeline
        bool playing;
    };
    for (const Case& test : {Case{"cleared", nullptr, false}, Case{"swapped", "cutscenes/Short", true}}) {
        SCOPED_TRACE(test.name);
        // Both cases run inside one test, with a single SetUp, so the log has to be emptied for
        // each.
        ClipLog().clear();
        PlayableDirector& director = MakeDirector("cutscenes/Swap", test.name);
        // The marker track is left unbound, so its signal goes to the director's own object, and
        // the listener has to sit there.
        CutsceneSignalListener& listener = director.GetObject().AddComponent<CutsceneSignalListener>();
        listener.director = &director;
        listener.next = test.next != nullptr ? Timeline(test.next) : nullptr;
        director.Play();
        Frames(5);  // the marker passes in the third frame
        EXPECT_EQ(director.IsPlaying(), test.playing);
        EXPECT_EQ(director.Asset(), listener.next);
        EXPECT_THAT(ClipLog(), ElementsAre("lock:create", "lock:graphStart", "lock:play",
                                           "lock:process none@0", "lock:process none@0.125",
                                           "lock:pause:Paused", "lock:graphStop", "lock:destroy"))
            << "the old clip is not processed after the marker";
        EXPECT_THAT(Errors(), IsEmpty());
    }
}

// ---- Markers ----

class CutsceneMarkers : public CutsceneWorld {
protected:
    // Index 5 is the marker track of Climb, so this helper fits that timeline only. It puts the
    // receiver on a separate object, which shows that signals follow the track's binding.
    CutsceneSignalListener& Listen(PlayableDirector& director) {
        CutsceneSignalListener& listener = Make("Receiver").AddComponent<CutsceneSignalListener>();
        listener.director = &director;
        director.SetGenericBinding(5, &listener.GetObject());
        return listener;
    }
};

TEST_F(CutsceneTracks, TrackKindsAreReadOnceAndAnUnknownOneIsADataError) {
    // Tracks a to f have known kinds, g an unknown name, h a number and i none at all. Leaving the
    // kind out is allowed and gives Game with an empty name, so the nine tracks produce two errors
    // and not three.
    content.Write("cutscenes/Kinds", R"({"type": "TimelineAsset", "duration": 1, "tracks": [
        {"name": "a", "kind": "Animation"}, {"name": "b", "kind": "Activation"}, {"name": "c", "kind": "Signal"},
        {"name": "d", "kind": "Marker"}, {"name": "e", "kind": "Camera"}, {"name": "f", "kind": "UnitTimelineTrack"},
        {"name": "g", "kind": "Wobble"}, {"name": "h", "kind": 3}, {"name": "i"}]})");
    const Engine::TimelineAsset* asset = Timeline("cutscenes/Kinds");
    ASSERT_NE(asset, nullptr);
    using Engine::TrackKind;
    struct Expected {
        TrackKind type;
        const char* name;
    };
    // Rows are matched to tracks by index and must stay in file order. Game tracks share one type,
    // so the kept name is what identifies a game's own kind.
    const std::vector<Expected> expected = {
        {TrackKind::Animation, "Animation"},
        {TrackKind::Activation, "Activation"},
        {TrackKind::Signal, "Signal"},
        {TrackKind::Marker, "Marker"},
        {TrackKind::Camera, "Camera"},
        {TrackKind::Game, "UnitTimelineTrack"},
        {TrackKind::Game, ""},
        {TrackKind::Game, ""},
        {TrackKind::Game, ""},
    };
    ASSERT_EQ(asset->Tracks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(asset->Tracks[i].Name);
        EXPECT_EQ(asset->Tracks[i].Kind.Type, expected[i].type);
        EXPECT_EQ(asset->Tracks[i].Kind.Name, expected[i].name);
    }
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_THAT(Errors()[0], HasSubstr("[Data] cutscenes/Kinds.json: "));
    EXPECT_THAT(Errors()[0], HasSubstr("tracks[6].kind: unknown track kind 'Wobble'"));
    EXPECT_THAT(Errors()[1], HasSubstr("tracks[7].kind: expected a track kind name"));
}

TEST_F(CutsceneMarkers, MarkerTrackListsItsMarkersInAuthoredOrder) {
    const auto* asset = Engine::AssetDatabase::Load<Engine::TimelineAsset>("cutscenes/Climb");
    ASSERT_NE(asset, nullptr);
    const Engine::TimelineTrack* track = asset->MarkerTrack();
    ASSERT_NE(track, nullptr);
    std::vector<std::string> listed;
    // Loading keeps the markers in file order. Sorting by time shows up only in playback, in the
    // tests that follow.
    for (const Engine::TimelineMarker& marker : track->Markers) {
        listed.push_back(marker.Kind + "@" + Seconds(marker.Time));
    }
    EXPECT_THAT(listed, ElementsAre("Signal@0.75", "ContinueMarker@0.5", "Signal@0.375", "Signal@0.25"));
}

TEST_F(CutsceneMarkers, SignalsFireOnceEachInTimeOrderWhenPassed) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    CutsceneSignalListener& listener = Listen(director);
    director.Play();
    // The ninth frame reaches 1.0 and stops the director; the tenth shows that nothing fires after
    // the stop.
    Frames(10);  // to the end
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_THAT(listener.calls, ElementsAre("Open@0.25", "Close@0.375", "Finish@0.75"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CutsceneMarkers, OneLargeFramePassingSeveralFiresThemAllInOrder) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    CutsceneSignalListener& listener = Listen(director);
    director.Play();
    Frames(2);
    Step(1, 0.3);  // 0.125 -> 0.425 passes Open and Close
    // The first frame lands on 0.725, just short of Finish at 0.75. The second would reach 1.025
    // and is held at 1, the time the listener reads. Signals thus fire after the time is clamped
    // and before the stop sets it back to 0.
    Step(2, 0.3);  // past Finish and the end
    EXPECT_THAT(listener.calls, ElementsAre("Open@0.425", "Close@0.425", "Finish@1"));
}

TEST_F(CutsceneMarkers, JumpingOverSignalsDoesNotFireThemAndALoopFiresThemAgain) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    director.WrapMode = Engine::DirectorWrapMode::Loop;
    CutsceneSignalListener& listener = Listen(director);
    director.Play();
    Frames(1);
    // Jumping from 0 to 0.5 passes Open and Close without firing them. Finish still lies ahead and
    // fires at 0.75, and the other two are heard once the loop has wrapped.
    director.SetTime(0.5f);
    Frames(9);  // 0.5 (shown) .. 1.0 wraps to 0 .. 0.375
    EXPECT_THAT(listener.calls, ElementsAre("Finish@0.75", "Open@0.25", "Close@0.375"));
}

TEST_F(CutsceneMarkers, ASignalWithoutAReceiverReportsAndPlaybackGoesOn) {
    PlayableDirector& director = MakeDirector("cutscenes/Climb");
    director.Play();
    Frames(10);
    EXPECT_FALSE(director.IsPlaying());
    // The ContinueMarker at 0.5 calls no method and so adds no line. The director still reaches
    // its end and stops as usual.
    EXPECT_EQ(Errors().size(), 3u) << "one line per signal: the director's object has no such methods";
}

}  // namespace
}  // namespace Testing
