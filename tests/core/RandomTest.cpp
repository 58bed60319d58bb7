/*
 * Pins down the contract of the random generator: one seed gives one sequence, down to exact
 * numbers, and each kind of draw keeps to its range. The calls share one state, so a draw
 * continues from where the previous one stopped, and tests that depend on the sequence call
 * SetSeed first. The range and coverage tests make many draws from a fixed seed, so their
 * statistical checks come out the same on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace Engine {
namespace {

constexpr int DRAWS = 20000;

struct Draws {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<float> vectorParts;

    // Floats are compared with ==, so two runs match only if their draws are numerically
    // identical, not merely close.
    bool operator==(const Draws&) const = default;
};

// Interleaves the kinds of draw, six calls a round, so a kind that kept state beyond the reach of
// SetSeed would make two runs differ.
Draws DrawMixed(uint32_t seed) {
    Random::SetSeed(seed);
    Draws draws;
    for (int i = 0; i < 50; ++i) {
        draws.ints.push_back(Random::Range(-100, 100));
        draws.floats.push_back(Random::Value());
        draws.floats.push_back(Random::Range(-3.0f, 8.0f));
        const Vector3 inside = Random::InsideUnitSphere();
        const Vector3 on = Random::OnUnitSphere();
        const Vector2 circle = Random::InsideUnitCircle();
        draws.vectorParts.insert(draws.vectorParts.end(),
                                 {inside.x, inside.y, inside.z, on.x, on.y, on.z, circle.x, circle.y});
    }
    return draws;
}

TEST(RandomGenerator, OneSeedGivesOneSequence) {
    const Draws first = DrawMixed(77);
    // The first run has already moved the generator on, so equality here shows that SetSeed
    // rewinds it fully.
    EXPECT_EQ(DrawMixed(77), first);
    EXPECT_NE(DrawMixed(78), first);
}

TEST(RandomGenerator, SequenceIsPinnedAcrossMachines) {
    // Saves and replays depend on these exact numbers; a change here breaks them.
    Random::SetSeed(12345);
    const std::vector<int> expectedInts = {538, 581, 478, 941, 295, 117, 336, 802};
    std::vector<int> ints;
    for (size_t i = 0; i < expectedInts.size(); ++i) {
        ints.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(ints, expectedInts);

    // These draws follow the eight integers in the same sequence; adding, removing or reordering a
    // call above shifts the numbers from here on.
    const float expectedFloats[] = {3.35625648f, 1.39404058f, 3.00160408f, -3.069839f};
    for (float expected : expectedFloats) {
        EXPECT_EQ(Random::Range(-10.0f, 10.0f), expected);
    }

    const Vector3 inside = Random::InsideUnitSphere();
    EXPECT_TRUE(Vector3::ExactlyEqual(inside, Vector3(0.419542313f, 0.0421743393f, -0.138905644f)));
    const Vector3 on = Random::OnUnitSphere();
    EXPECT_TRUE(Vector3::ExactlyEqual(on, Vector3(0.553283036f, 0.741660297f, -0.379233301f)));
    const Vector2 circle = Random::InsideUnitCircle();
    EXPECT_TRUE(Vector2::ExactlyEqual(circle, Vector2(0.156483054f, -0.119060755f)));

    // Reseeding drops the position reached above, so this first draw depends on seed 0 alone.
    Random::SetSeed(0);
    EXPECT_EQ(Random::Range(0, 1000), 870);
}

TEST(RandomGenerator, IntRangeExcludesTheUpperBound) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // A range across zero, one with a single value, and ranges touching both ends of int, where
    // careless bound arithmetic would overflow.
    const Case cases[] = {{0, 3}, {-5, 5}, {7, 8}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}};
    Random::SetSeed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < DRAWS; ++i) {
            const int value = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            seen.insert(value);
        }
        // The width is the number of distinct values, 5 - (-5) = 10 for the second case, so a
        // value that is never drawn fails here as well.
        EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<long long>(c.maxExclusive) - c.min));
    }

    // The full int range: both halves reached, nothing wraps.
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width, INT_MAX - INT_MIN, is 2^32 - 1 and does not fit in an int, so it has to be
        // computed in a wider or unsigned type.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomGenerator, EmptyIntRangeGivesTheMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed integer bounds count as empty and give the first argument; they are not swapped,
    // unlike those of the float overload.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomGenerator, FloatRangeStaysInsideItsInclusiveBoundsAndCoversThem) {
    struct Case {
        float a;
        float b;
    };
    // The second case has its bounds reversed; the last two catch a loss of precision or range at
    // very small and very large widths.
    const Case cases[] = {{-2.0f, 3.0f}, {3.0f, -2.0f}, {0.0f, 1e-30f}, {-1e30f, 1e30f}};
    Random::SetSeed(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        const float low = std::fmin(c.a, c.b);
        const float high = std::fmax(c.a, c.b);
        // Each extreme starts at the opposite bound, so the first draw already replaces it unless
        // it lies on that bound.
        float smallest = high;
        float largest = low;
        for (int i = 0; i < DRAWS; ++i) {
            const float value = Random::Range(c.a, c.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            smallest = std::fmin(smallest, value);
            largest = std::fmax(largest, value);
        }
        // A thousandth of the width: for -2 to 3 it is 0.005, and about 20 of the 20000 draws
        // should land that close to each end.
        const float tolerance = (high - low) * 0.001f;
        EXPECT_LT(smallest, low + tolerance);
        EXPECT_GT(largest, high - tolerance);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);

    for (int i = 0; i < DRAWS; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(RandomGenerator, PointsStayInsideTheUnitBallAndFillIt) {
    Random::SetSeed(3);
    int nearCentre = 0;
    bool signs[3][2] = {};
    for (int i = 0; i < DRAWS; ++i) {
        const Vector3 point = Random::InsideUnitSphere();
        ASSERT_LE(point.Magnitude(), 1.0f);
        // About 2500 of the 20000 points should count here. Picking the radius uniformly would
        // crowd the centre and give about 10000.
        nearCentre += point.Magnitude() < 0.5f ? 1 : 0;
        for (int axis = 0; axis < 3; ++axis) {
            // Index 0 marks a negative coordinate and 1 the rest, so a point that never reaches
            // one side of an axis leaves a flag false.
            signs[axis][point[axis] < 0.0f ? 0 : 1] = true;
        }

        ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f);
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-6f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(signs[axis][0] && signs[axis][1]) << "axis " << axis;
    }
    // A uniform ball has 1/8 of its volume inside half the radius.
    EXPECT_NEAR(nearCentre / static_cast<float>(DRAWS), 0.125f, 0.02f);
}

}  // namespace
}  // namespace Engine
