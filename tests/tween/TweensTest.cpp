/*
 * Pins down the values and timing of tweens by stepping the engine a known number of frames and
 * reading the transforms. Tweens are started through the static Tweens calls, advance inside Step,
 * and report their ends to HookLog as "name@frame", so one assertion covers which callbacks ran,
 * in what order and when. Linear easing and frames of 1/8 s keep the expected numbers simple.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "platform/core/math/Quaternion.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::AnimationCurve;
using Engine::Ease;
using Engine::SceneObject;
using Engine::Time;
using Engine::Transform;
using Engine::TweenHandle;
using Engine::Tweens;
using Engine::Vector3;
using ::testing::ElementsAre;

// Frames of 1/8 s add up exactly, so timings land on known frames.
constexpr double FRAME = 0.125;

class TweenTest : public TestWorld {
protected:
    Transform& Thing(const std::string& name = "thing") { return Make(name).GetTransform(); }
    void Frames(int count) { Step(count, FRAME); }
    // The entry is captured by value, as the callback outlives this call; the frame number is read
    // when the callback runs, not when it is made.
    static std::function<void()> Logs(std::string entry) {
        return [entry] { HookLog::Add(entry + "@" + std::to_string(Time::FrameCount())); };
    }
};

TEST_F(TweenTest, ScaleAdvancesFromTheFrameItStartsAndCallsBackOnceAtTheEnd) {
    Transform& thing = Thing();
    // A new object has scale 1, so 4 of 8 frames bring it halfway to 3, which is 2. The end falls
    // on frame 8 because the first step already counts.
    Tweens::Scale(thing, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Logs("done"));
    Frames(4);
    EXPECT_EQ(thing.LocalScale(), Vector3(2, 2, 2));
    Frames(3);
    EXPECT_TRUE(HookLog::Entries().empty());
    Frames(1);
    EXPECT_EQ(thing.LocalScale(), Vector3(3, 3, 3));
    Frames(5);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("done@8"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEndBothWithoutCallbacks) {
    Transform& killed = Thing("killed");
    Transform& completed = Thing("completed");
    const TweenHandle kill =
        Tweens::Scale(killed, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Logs("killed"));
    Tweens::Scale(completed, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Logs("completed"));
    Frames(2);

    // Both calls return how many tweens they acted on. Two frames are 0.25 s, so the killed scale
    // stays at 1 + 0.25 = 1.25.
    EXPECT_EQ(Tweens::Kill(killed), 1);
    EXPECT_EQ(Tweens::Complete(completed), 1);
    EXPECT_EQ(killed.LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
    EXPECT_EQ(completed.LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(kill.IsActive());

    Frames(10);
    EXPECT_EQ(killed.LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
    EXPECT_EQ(completed.LocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(HookLog::Entries().empty());
    EXPECT_EQ(Tweens::Kill(killed), 0);
}

TEST_F(TweenTest, RealTimeTweenGoesOnUnderAPauseWhileAGameTimeOneHalts) {
    Transform& real = Thing("real");
    Transform& game = Thing("game");
    // SetUpdate(true) puts this tween on real time: it covers 0.5 s in the four paused frames,
    // while the other gets through its first half only after the pause.
    Tweens::LocalMoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::LocalMoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(real.LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(game.LocalPosition().x, 0.0f);
    Time::SetTimeScale(1);
    Frames(4);
    EXPECT_FLOAT_EQ(real.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(game.LocalPosition().x, 0.5f);
}

TEST_F(TweenTest, SequenceAppendsJoinsHoldsAndCallsBackAfterItsLastPart) {
    Transform& thing = Thing();
    const auto slideIn = Tweens::LocalMoveX(thing, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Logs("in"));
    const auto grow = Tweens::Scale(thing, 2.0f, 0.5f).SetEase(Ease::Linear);
    const auto slideOut = Tweens::LocalMoveX(thing, 0.0f, 0.5f).SetEase(Ease::Linear);
    // The parts last 0.5 s, a hold of 1 s and 0.5 s, so 2 s or 16 frames in all; grow runs beside
    // slideIn and adds no time.
    Tweens::Sequence().Append(slideIn).Join(grow).AppendInterval(1.0f).Append(slideOut).OnComplete(
        Logs("sequence"));

    Frames(2);
    EXPECT_FLOAT_EQ(thing.LocalPosition().x, 0.5f);
    EXPECT_EQ(thing.LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    Frames(10);  // 1.5 s: the hold has just ended
    EXPECT_FLOAT_EQ(thing.LocalPosition().x, 1.0f);
    EXPECT_EQ(thing.LocalScale(), Vector3(2, 2, 2));
    Frames(2);  // the last part starts from where the first one left the object
    EXPECT_FLOAT_EQ(thing.LocalPosition().x, 0.5f);
    Frames(1);
    // Frame 15 is one short of the end, so only the first part has reported.
    EXPECT_THAT(HookLog::Entries(), ElementsAre("in@4"));
    Frames(3);
    EXPECT_FLOAT_EQ(thing.LocalPosition().x, 0.0f);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("in@4", "sequence@16"));
    EXPECT_FALSE(slideIn.IsActive());
}

TEST_F(TweenTest, CompletingATargetJumpsItsSequenceToTheEndWithoutCallbacks) {
    Transform& message = Thing("message");
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(message, -2.0f, 0.25f).OnComplete(Logs("in")))
        .AppendInterval(2.0f)
        .Append(Tweens::LocalMoveX(message, -20.0f, 0.25f))
        .SetUpdate(true)
        .OnComplete(Logs("end"));
    Frames(1);
    // Two moves target the message, yet the result is 1, as the sequence counts as one. Frame 1 is
    // midway through the first move, so its "in" has not run yet and must be skipped too.
    EXPECT_EQ(Tweens::Complete(message), 1);
    EXPECT_FLOAT_EQ(message.LocalPosition().x, -20.0f);
    Frames(30);
    EXPECT_TRUE(HookLog::Entries().empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndComesBackToIt) {
    struct Case {
        float elasticity;
        bool swingsBelowStart;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        Transform& thing = Thing();
        thing.SetLocalScale(Vector3(1, 1, 1));
        Tweens::PunchScale(thing, Vector3(0.2f, 0.2f, 0.2f), 0.45f, 9, c.elasticity);
        float lowest = 1.0f;
        float highest = 1.0f;
        // Steps of 1/60 s, 27 of them, make up the 0.45 s duration, so the last one ends the
        // punch.
        for (int frame = 0; frame < 27; ++frame) {
            Step();
            lowest = std::min(lowest, thing.LocalScale().x);
            highest = std::max(highest, thing.LocalScale().x);
        }
        EXPECT_GT(highest, 1.1f) << c.elasticity;
        EXPECT_EQ(lowest < 0.99f, c.swingsBelowStart) << c.elasticity;
        EXPECT_EQ(thing.LocalScale(), Vector3(1, 1, 1)) << c.elasticity;
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.elasticity;
    }
}

TEST_F(TweenTest, KeepsRunningWhileSwitchedOffAndEndsSilentlyWhenItsTargetIsDestroyed) {
    SceneObject& object = Make("pickup");
    Transform& transform = object.GetTransform();
    Tweens::LocalMoveY(transform, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Logs("alone"));
    Tweens::Sequence().Append(Tweens::Scale(transform, 0.0f, 1.0f)).OnComplete(Logs("sequence"));
    // Switching the object off must not stop the tween: 2 frames of 8 give y = 0.25. Destroying it
    // later ends both the tween and the sequence without a callback, even though 20 frames run
    // well past their 1 s.
    object.SetActive(false);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 0.25f);

    SceneObject::Destroy(object);
    Frames(20);
    EXPECT_TRUE(HookLog::Entries().empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOnOnePropertyAllWriteAndTheLatestStartedWins) {
    Transform& door = Thing("door");
    Tweens::LocalMoveX(door, 10.0f, 1.0f).SetEase(Ease::Linear);
    const TweenHandle back = Tweens::LocalMoveX(door, -10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    // The later one began after the earlier one's first write (1.25) and overwrites it every frame.
    EXPECT_FLOAT_EQ(door.LocalPosition().x, 1.25f + (-10.0f - 1.25f) * 0.5f);
    // The earlier tween was still advancing underneath, so with the later one gone frame 5 shows
    // 10 * 5/8 = 6.25.
    back.Kill();
    Frames(1);
    EXPECT_FLOAT_EQ(door.LocalPosition().x, 6.25f);
}

TEST_F(TweenTest, CallbacksChainTweensThatBeginInTheNextFrame) {
    Transform& unit = Thing("unit");
    Tweens::LocalMoveZ(unit, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&unit] {
        // The first tween ends on frame 2 and this one takes its first step on frame 3, so it
        // finishes on frame 4. If it already advanced within frame 2, the entry would be
        // "seated@3".
        Tweens::LocalMoveZ(unit, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Logs("seated"));
        unit.GetObject().SetActive(false);
    });
    Frames(2);
    EXPECT_FLOAT_EQ(unit.LocalPosition().z, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(unit.LocalPosition().z, 1.5f);
    Frames(1);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("seated@4"));
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtTheEndOfItsDelay) {
    Transform& arrow = Thing("arrow");
    Tweens::Scale(arrow, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    // Set after the tween is made: a start value taken at creation would be 1, equal to the
    // target, and the scale would never read 0.5.
    arrow.SetLocalScale(Vector3::Zero());
    Frames(4);
    EXPECT_EQ(arrow.LocalScale(), Vector3::Zero());
    Frames(2);
    EXPECT_EQ(arrow.LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(TweenTest, LoopsReplayFromTheStartAndCallBackAfterTheLast) {
    Transform& blink = Thing("blink");
    Tweens::LocalMoveX(blink, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnComplete(Logs("done"));
    // Five frames are 0.625 s, which is 0.125 s into the second run, so x is back at 0.25.
    Frames(5);
    EXPECT_FLOAT_EQ(blink.LocalPosition().x, 0.25f);
    Frames(3);
    EXPECT_FLOAT_EQ(blink.LocalPosition().x, 1.0f);
    EXPECT_THAT(HookLog::Entries(), ElementsAre("done@8"));
}

TEST_F(TweenTest, CurveEasingAndShortestWayRotation) {
    Transform& ring = Thing("ring");
    Tweens::Scale(ring, 3.0f, 1.0f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    Transform& door = Thing("door");
    // From 350 to 10 the short way is 20 degrees forward: a quarter gives 355 and a half 360,
    // which is the identity. The long way round would show 265 and 180.
    door.SetLocalEulerAngles(Vector3(0, 350, 0));
    Tweens::LocalRotate(door, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(ring.LocalScale().x, 1.0f + 2.0f * 0.15625f, 1e-5f);
    EXPECT_LT(Engine::Quaternion::Angle(door.LocalRotation(), Engine::Quaternion::Euler(0, 355, 0)), 0.01f);
    Frames(2);
    EXPECT_NEAR(ring.LocalScale().x, 2.0f, 1e-5f);
    EXPECT_LT(Engine::Quaternion::Angle(door.LocalRotation(), Engine::Quaternion::Identity()), 0.01f);
}

}  // namespace
}  // namespace Testing
