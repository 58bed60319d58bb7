/*
 * Drives a pooled carrier frame by frame through flights, returns and reuse, and checks where it
 * is, how it is scaled and which callbacks arrive. A test takes a carrier from the level pool,
 * starts a flight with Take or Move, steps the world, and may give the carrier back with Destroy.
 * Flight lengths are expressed in frames at 60 a second. Since the pool hands the same object out
 * again, much of the checking is about state that must not leak from one use into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/currency/AnimationCurveConfig.h"
#include "economy/currency/TransportableObject.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using MainProject::AnimationCurveConfig;
using MainProject::AnimationCurveMovement;
using MainProject::ObjectState;
using MainProject::TransportableObject;

constexpr float FRAME = 1.0f / 60.0f;
// These two repeat the scales written into the Carrier template in SetUp and must be changed
// together with it.
const Vector3 CARRIER_SCALE{2, 2, 2};
const Vector3 ANCHOR_SCALE{0.5f, 0.5f, 0.5f};

/// A carrier whose template scales it by 2 and its anchor by 0.5, flying the default flight, and a bare coin.
class TransportableObjectTest : public Testing::TestWorld {
protected:
    // Each flight file changes a single property and leaves the rest at its default: Fast runs its
    // clock at 2, Instant has no duration, Stalled has a speed of 0, and Grow holds the scale
    // factor at 3. The files are written before the templates are loaded, because the carrier
    // names two of them.
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Coin", R"({"type": "Template", "root": {"name": "Coin"}})");
        content.Write("templates/Carrier",
                      R"({"type": "Template", "root": {"name": "Carrier", "scale": [2, 2, 2],
            "components": [{"type": "TransportableObject", "flyingCurve": "flights/Fly",
                            "movingCurve": "flights/Fast", "visual": 2}],
            "children": [{"name": "Anchor", "id": 2, "scale": [0.5, 0.5, 0.5]}]}})");
        content.Write("flights/Fly", R"({"type": "AnimationCurveConfig"})");
        content.Write("flights/Fast", R"({"type": "AnimationCurveConfig",
            "SpeedCurve": {"keys": [{"time": 0, "value": 2}, {"time": 1, "value": 2}]}})");
        content.Write("flights/Instant", R"({"type": "AnimationCurveConfig", "FlyTime": 0})");
        content.Write("flights/Stalled", R"({"type": "AnimationCurveConfig",
            "SpeedCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}})");
        content.Write("flights/Grow", R"({"type": "AnimationCurveConfig",
            "ScaleCurve": {"keys": [{"time": 0, "value": 3}, {"time": 1, "value": 3}]}})");
        coin = Engine::AssetDatabase::Load<Engine::Template>("templates/Coin");
        carrierTemplate = Engine::AssetDatabase::Load<Engine::Template>("templates/Carrier");
        ASSERT_NE(carrierTemplate, nullptr);
    }

    // Comes from the pool, so this may be a carrier an earlier case has returned rather than a new
    // one.
    TransportableObject& TakeCarrier(Vector3 at = {}) {
        Engine::SceneObject* instance = Pool().Pop(carrierTemplate, at, Quaternion::Identity());
        return *instance->GetComponent<TransportableObject>();
    }

    static Shared::ObjectsPool& Pool() { return MainProject::InGameContext::LevelObjectsPool(); }
    static const AnimationCurveConfig* Flight(const std::string& name) {
        return Engine::AssetDatabase::Load<AnimationCurveConfig>("flights/" + name);
    }

    /// Frames stepped until `landed` turns true, or -1 within `limit`.
    int FramesUntil(const bool& landed, int limit = 2000) {
        // The flag is tested before the first step, so 0 means that the landing happened inside
        // the call that started the flight.
        for (int frame = 0; frame <= limit; ++frame) {
            if (landed) {
                return frame;
            }
            Step();
        }
        return -1;
    }

    Testing::ContentFolder content;
    const Engine::Template* coin = nullptr;
    const Engine::Template* carrierTemplate = nullptr;
};

TEST_F(TransportableObjectTest, TheDefaultFlightRisesUpToOneUnitAboveThePathAndLandsOnTheEnd) {
    TransportableObject& carrier = TakeCarrier();
    const Vector3 end{6, 0, 3};
    bool landed = false;
    carrier.Take(coin, end, Quaternion::Euler(0, 90, 0),
                 [&](AnimationCurveMovement&, const std::any&) { landed = true; });
    Engine::SceneObject* visual = carrier.VisualObject();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->GetTransform().Parent(), &carrier.VisualAnchor());
    EXPECT_EQ(visual->GetTransform().LocalScale(), Vector3::One());
    EXPECT_TRUE(carrier.IsMove());

    float highest = 0;
    // The frame limit ends the loop for a flight that never lands, and the assertion after it then
    // reports the failure.
    while (!landed && Engine::Time::FrameCount() < 200) {
        Step();
        const Vector3 at = carrier.GetTransform().Position();
        // The landing frame is left out of the samples, as the carrier is already at its end point
        // by then.
        if (!landed) {
            EXPECT_LE(at.y, 1.0f + 1e-4f);
            highest = std::max(highest, at.y);
        }
    }
    ASSERT_TRUE(landed);
    // The highest point can fall between two frames, so the samples need only come near the full
    // unit.
    EXPECT_GT(highest, 0.9f);
    EXPECT_TRUE(Vector3::ExactlyEqual(carrier.GetTransform().Position(), end));
    EXPECT_EQ(carrier.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(carrier.GetTransform().LocalScale(), CARRIER_SCALE);
    EXPECT_FALSE(carrier.IsMove());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TransportableObjectTest, TheSpeedCurveAndFlyTimeSetTheFlightsLength) {
    struct Case {
        const char* name;
        const char* flight;
        int frames;     // to land at 60 frames a second
        int tolerance;  // frames either side
    };
    // The default flight takes 0.5 s, which is 30 frames, and speed 2 halves that to 15. The
    // stalled flight needs 600 frames, or 10 s, twenty times the default, so the floor speed is
    // about 0.05.
    const Case cases[] = {
        {"default half second", "Fly", 30, 1},
        {"constant speed 2 halves it", "Fast", 15, 1},
        {"no fly time lands inside the call", "Instant", 0, 0},
        {"a stalled clock still lands, at the floor speed", "Stalled", 600, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransportableObject& carrier = TakeCarrier();
        bool landed = false;
        // The empty braces are the callback's argument, passed only to reach the last parameter,
        // which replaces the template's own curve for this flight.
        carrier.Take(
            coin, {1, 0, 0}, Quaternion::Identity(),
            [&](AnimationCurveMovement&, const std::any&) { landed = true; }, {}, Flight(c.flight));
        EXPECT_NEAR(FramesUntil(landed), c.frames, c.tolerance);
        // Returns the carrier before the flag that its callback refers to goes out of scope, and
        // makes it available to the next case.
        carrier.Destroy(0, false);
    }
}

TEST_F(TransportableObjectTest, DestroyReturnsAtOnceAfterADelayOrAfterShrinkingTheAnchor) {
    struct Case {
        const char* name;
        float delay;
        bool withScale;
        int framesToReturn;   // 0: within the call
        float anchorHalfway;  // anchor scale after half the delay
    };
    // A delay of 0.3 s is 18 frames, and the shrinking return takes one more. Halfway through the
    // shrink, the anchor's 0.5 has come down to 0.25.
    const Case cases[] = {
        {"at once", 0, false, 0, 0.5f},
        {"after 0.3 s", 0.3f, false, 18, 0.5f},
        {"shrinking over 0.3 s", 0.3f, true, 19, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransportableObject& carrier = TakeCarrier();
        carrier.Take(coin, {1, 0, 0}, Quaternion::Identity(), nullptr);
        // Fetched before Destroy, because the carrier no longer refers to its visual once it has
        // gone back.
        Engine::SceneObject* visual = carrier.VisualObject();
        carrier.Destroy(c.delay, c.withScale);
        int frames = 0;
        while (carrier.GetObject().IsActiveSelf() && frames < 100) {
            Step();
            ++frames;
            // Integer division gives frame 9 for both 18 and 19, which is 0.15 s. The anchor
            // shrinks by about 0.028 a frame, so the tolerance of 0.03 allows one frame either
            // way.
            if (frames == c.framesToReturn / 2 && c.framesToReturn > 0) {
                EXPECT_NEAR(carrier.VisualAnchor().LocalScale().x, c.anchorHalfway, 0.03f);
            }
        }
        EXPECT_NEAR(frames, c.framesToReturn, 1);
        EXPECT_FALSE(visual->IsActiveSelf()) << "the visual goes back with its carrier";
        EXPECT_EQ(carrier.VisualObject(), nullptr);
        // The full anchor scale must be back even after a shrink to nothing, or the next user of
        // the carrier would get an invisible visual.
        EXPECT_EQ(carrier.VisualAnchor().LocalScale(), ANCHOR_SCALE);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TransportableObjectTest, AReusedCarrierStartsWithItsTemplatesScales) {
    TransportableObject& first = TakeCarrier();
    first.Take(coin, {5, 0, 0}, Quaternion::Identity(), nullptr, {}, Flight("Grow"));
    Step(10);
    // The curve multiplies the template's scale instead of replacing it: 2 times 3 gives 6 on each
    // axis.
    EXPECT_EQ(first.GetTransform().LocalScale(), CARRIER_SCALE * 3.0f);
    first.Destroy(0.3f, true);
    Step(5);
    // Overrides the delayed return, which is only 5 of its 18 frames in, so the carrier goes back
    // with both its own scale and its anchor's changed.
    first.Destroy(0, false);  // mid-shrink, mid-flight

    TransportableObject& again = TakeCarrier();
    // Without this the scale checks would prove nothing, since a newly made carrier has the
    // template's scales anyway.
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(again.GetTransform().LocalScale(), CARRIER_SCALE);
    EXPECT_EQ(again.VisualAnchor().LocalScale(), ANCHOR_SCALE);
    EXPECT_FALSE(again.IsMove());

    bool landed = false;
    again.Take(coin, {1, 0, 0}, Quaternion::Identity(),
               [&](AnimationCurveMovement&, const std::any&) { landed = true; });
    // Being above 0 rules out both -1, for no landing, and 0, for a flight that ends inside the
    // call.
    EXPECT_GT(FramesUntil(landed), 0);
    EXPECT_EQ(again.GetTransform().LocalScale(), CARRIER_SCALE);
}

TEST_F(TransportableObjectTest, ANewFlightCancelsTheRunningOneWithoutItsCallback) {
    TransportableObject& carrier = TakeCarrier();
    std::vector<ObjectState> states;
    carrier.OnChangeState.Subscribe(this, [&](ObjectState state) { states.push_back(state); });
    std::vector<std::string> arrivals;
    const auto arrive = [&](AnimationCurveMovement&, const std::any& argument) {
        // The argument has to be passed as a std::string, as it is below: any_cast needs the exact
        // type and throws for a plain literal.
        arrivals.push_back(std::any_cast<std::string>(argument));
    };
    carrier.Take(coin, {4, 0, 0}, Quaternion::Identity(), arrive, std::string("first"));
    Engine::SceneObject* firstVisual = carrier.VisualObject();
    Step(5);
    carrier.Move(nullptr, {-4, 0, 0}, Quaternion::Identity(), arrive, std::string("second"));
    EXPECT_FALSE(firstVisual->IsActiveSelf()) << "the earlier visual went back";
    // The first flight had about 25 of its 30 frames left, so 40 frames would bring out its
    // callback if it were still running.
    Step(40);
    EXPECT_EQ(arrivals, std::vector<std::string>{"second"});
    EXPECT_TRUE(Vector3::ExactlyEqual(carrier.GetTransform().Position(), {-4, 0, 0}));
    // A single entry: neither the second start, made while already in Move, nor the landing raises
    // the event again. The state therefore stays Move after arrival, unlike IsMove, which turns
    // false.
    EXPECT_EQ(states, std::vector<ObjectState>{ObjectState::Move});
    EXPECT_EQ(carrier.CurrentState(), ObjectState::Move);
}

TEST_F(TransportableObjectTest, TheSpareRoutinesScaleTheAnchorAndSpinTheCarrierWithoutReturning) {
    TransportableObject& carrier = TakeCarrier();
    carrier.VisualAnchor().SetLocalScale({1, 1, 1});
    carrier.ScaleVisual(2, 0.2f);  // from the woken 0.5 to twice the current 1
    carrier.SpinObject({0, 90, 0}, 0.5f);
    // Six frames are 0.1 s. That is half of the scaling, from 0.5 to 2, so about 1.25, and a fifth
    // of the spin, so about 18 of 90 degrees. Both tolerances cover roughly one frame of movement.
    Step(6);
    EXPECT_NEAR(carrier.VisualAnchor().LocalScale().x, 1.25f, 0.15f);
    EXPECT_NEAR(carrier.GetTransform().EulerAngles().y, 18, 3);
    // Makes 0.6 s in all, past the end of both routines, so the final values can be compared
    // exactly.
    Step(30);
    EXPECT_EQ(carrier.VisualAnchor().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(carrier.GetTransform().Rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(carrier.GetObject().IsActiveSelf());
}

}  // namespace
