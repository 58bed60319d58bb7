#include <gtest/gtest.h>

#include "FakeNavigation.h"
#include "citylife/ai/actions/FlightDestination.h"

namespace {

using Engine::Vector3;
using MainProject::FlightDestination;

void ExpectNear(Vector3 actual, Vector3 expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name;
}

TEST(FlightDestination, TriesTheSpotAheadThenTheProbeThenThePointMirroredThroughTheThreat) {
    struct Case {
        const char* name;
        std::function<bool(Vector3, float)> hits;
        Vector3 expected;
    };
    // The unit stands at (0, 0, 2), the killer at the origin: the flight heads along +z.
    const Case cases[] = {
        {"the mesh 10 ahead", [](Vector3, float) { return true; }, {0, 0, 12}},
        // The probe samples with the escape range as its radius, never the 2 of the first try.
        {"only the wide probe", [](Vector3, float radius) { return radius > 5.0f; }, {0, 0, 4}},
        {"no mesh at all", nullptr, {0, 0, -2}},
    };
    for (const Case& c : cases) {
        Testing::FakeNavigation navigation;
        navigation.sampleHits = c.hits;
        ExpectNear(FlightDestination::Choose({0, 0, 2}, {0, 0, 0}, 10.0f, 2.0f), c.expected, c.name);
        ASSERT_FALSE(navigation.samples.empty()) << c.name;
        EXPECT_EQ(navigation.samples.front().radius, 2.0f) << c.name;
    }
}

TEST(FlightDestination, DropsTheHeightOfTheWayAwayButKeepsItsHorizontalCourse) {
    Testing::FakeNavigation navigation;
    navigation.sampleHits = [](Vector3, float) { return true; };
    // A killer below the unit: the direction is divided by the full length first, then flattened.
    ExpectNear(FlightDestination::Choose({3, 4, 0}, {0, 0, 0}, 10.0f, 2.0f), {9, 4, 0}, "from below");
}

}  // namespace
