/*
 * Checks that curves built from keys, by presets, by added keys or from JSON evaluate to values
 * worked out by hand. A key lists time, value, incoming slope and outgoing slope in that order,
 * and the sloped cases use uneven slopes so that a wrong pairing shows. Results are compared
 * within 1e-5, since times and values are floats.
 */
#include <gmock/gmock.h>

#include "platform/data/FieldReader.h"
#include "platform/tween/AnimationCurve.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::AnimationCurve;
using Engine::CurveKey;

class CurveTest : public TestWorld {};

struct CurveHolder {
    AnimationCurve punchCurve;

    // The visited name has to match the JSON key in ReadsFromData, or the curve would not be found
    // there.
    template <class V>
    void VisitFields(V& visit) {
        visit("punchCurve", punchCurve);
    }
};

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST_F(CurveTest, EvaluatesHermiteBetweenKeysAndHoldsOutside) {
    // Out slope 2 leaving the first key, in slope -1 arriving at the second: mixing the two up gives 0.
    const AnimationCurve sloped({{0, 0, 0, 2}, {2, 1, -1, 0}});
    const AnimationCurve hill({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    // Time 1 in sloped is halfway through a span of 2: the values give 0.5, the outgoing slope
    // 0.125 * 2 * 2 = 0.5 and the incoming one -0.125 * 2 * -1 = 0.25, together 1.25.
    const CurveCase cases[] = {
        {"slopes shape the middle", sloped, 1.0f, 1.25f},
        {"first key", sloped, 0.0f, 0.0f},
        {"last key", sloped, 2.0f, 1.0f},
        {"held before the first key", sloped, -3.0f, 0.0f},
        {"held after the last key", sloped, 9.0f, 1.0f},
        {"flat keys, quarter way", hill, 0.25f, 0.15625f},
        {"second segment uses its own keys", hill, 1.5f, 0.5f},
        {"one key is constant", AnimationCurve({{3, 7, 1, 1}}), -10.0f, 7.0f},
        {"no keys give zero", AnimationCurve(), 0.5f, 0.0f},
        {"linear preset", AnimationCurve::Linear(0, 2, 4, 10), 1.0f, 4.0f},
        {"linear preset held after", AnimationCurve::Linear(0, 2, 4, 10), 8.0f, 10.0f},
        {"ease-in-out preset, middle", AnimationCurve::EaseInOut(0, 1, 20, 0), 10.0f, 0.5f},
        {"ease-in-out preset, quarter", AnimationCurve::EaseInOut(0, 1, 20, 0), 5.0f, 0.84375f},
        {"constant preset", AnimationCurve::Constant(1), 0.3f, 1.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
}

TEST_F(CurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    curve.AddKey({1, 10, 0, 0});
    // Added last but earliest in time, so it has to move to the front; 0.5 then lies halfway
    // between the values 0 and 10.
    curve.AddKey({0, 0, 0, 0});
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
}

TEST_F(CurveTest, ReadsFromData) {
    CurveHolder holder;
    const Engine::Json json = Engine::Json::parse(R"({"punchCurve": {"keys": [
        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
        {"time": 2, "value": 1, "inTangent": -1, "outTangent": 0}]}})");
    Engine::ReadContext context("curves/Test");
    Engine::ReadFields(holder, json, context);
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(holder.punchCurve.KeyCount(), 2);
    EXPECT_NEAR(holder.punchCurve.Evaluate(1.0f), 1.25f, 1e-5f);
}

}  // namespace
}  // namespace Testing
