/*
 * Checks the geometry helpers: headings, sector and circle overlap, line and circle overlap,
 * rotations, direction blending, distance limits, and a few number and time conversions. Headings
 * and overlaps run from tables, one row per case. Headings are degrees clockwise from +z seen from
 * above, so +x is 90.
 */
#include <gtest/gtest.h>

#include "frame/helpers/MathHelper.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Helpers::MathHelper;

struct HeadingCase {
    Vector3 direction;
    float heading;
};

class FrameMathHelperHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(FrameMathHelperHeading, IsClockwiseFromForwardSeenFromAbove) {
    EXPECT_NEAR(MathHelper::Get360Angle(GetParam().direction), GetParam().heading, 1e-3f);
}

// Directions left of forward wrap upward: (-1, 0, 1) is -45 and becomes 315. A zero vector gives
// 0. The last row has no sideways part, yet its tilt gives 45, so height takes part in the angle.
INSTANTIATE_TEST_SUITE_P(Table, FrameMathHelperHeading,
                         ::testing::Values(HeadingCase{{0, 0, 1}, 0}, HeadingCase{{1, 0, 0}, 90},
                                           HeadingCase{{0, 0, -1}, 180}, HeadingCase{{-1, 0, 0}, 270},
                                           HeadingCase{{-1, 0, 1}, 315}, HeadingCase{{1, 0, -1}, 135},
                                           HeadingCase{{0, 0, 0}, 0}, HeadingCase{{0, 5, 5}, 45}));

// The angle is about -0.000006 degrees. Adding 360 in float rounds to exactly 360, because
// neighbouring floats there are about 0.00003 apart, so the result needs handling to stay below
// the limit.
TEST(FrameMathHelper, HeadingStaysBelow360ForDirectionsJustLeftOfForward) {
    const float heading = MathHelper::Get360Angle({-1e-7f, 0, 1});
    EXPECT_GE(heading, 0.0f);
    EXPECT_LT(heading, 360.0f);
}

// sectorAngle is the full opening, so 90 reaches 45 degrees to either side of the facing
// direction.
struct SectorCase {
    const char* name;
    Vector3 circle;
    float circleRadius;
    float sectorAngle;
    bool overlaps;
};

class FrameMathHelperSector : public ::testing::TestWithParam<SectorCase> {};

// A sector at the origin facing +z with a reach of 3.
TEST_P(FrameMathHelperSector, OverlapsCircle) {
    const SectorCase& c = GetParam();
    EXPECT_EQ(MathHelper::IntersectSectorAndCircle({0, 0, 0}, {0, 0, 1}, 3, c.sectorAngle, c.circle,
                                                   c.circleRadius),
              c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameMathHelperSector,
                         ::testing::Values(SectorCase{"BehindNarrowSector", {0, 0, -2}, 0.5f, 90, false},
                                           SectorCase{"BehindFullCircle", {0, 0, -2}, 0.5f, 360, true},
                                           SectorCase{"OutOfReachOfFullCircle", {0, 0, -4}, 0.5f, 360, false},
                                           SectorCase{"CentreInsideOpening", {1, 0, 2}, 0.1f, 90, true},
                                           SectorCase{
                                               "CentreOutsideButEdgeCrosses", {1.6f, 0, 1}, 0.5f, 90, true},
                                           SectorCase{"BesideTheEdge", {2.5f, 0, 0.5f}, 0.5f, 90, false},
                                           SectorCase{"TooHighForReach", {0, 3.4f, 1}, 0.1f, 90, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first circle's centre is exactly one radius from the line and counts as a miss; at 0.9 the
// line cuts through. One end inside is enough, whichever end it is.
TEST(FrameMathHelper, ASegmentThatOnlyTouchesTheCircleDoesNotEnterIt) {
    EXPECT_FALSE(MathHelper::IntersectCircleLine({0, 1}, 1, {-2, 0}, {2, 0}));
    EXPECT_TRUE(MathHelper::IntersectCircleLine({0, 0.9f}, 1, {-2, 0}, {2, 0}));
    EXPECT_TRUE(MathHelper::IntersectCircleLine({0, 0}, 1, {0.5f, 0}, {5, 0})) << "starting inside";
    EXPECT_TRUE(MathHelper::IntersectCircleLine({0, 0}, 1, {5, 0}, {0.5f, 0})) << "ending inside";
    EXPECT_FALSE(MathHelper::IntersectCircleLine({0, 0}, 1, {2, 0}, {5, 0}));
}

// Turns about the vertical are clockwise from above, taking +z to +x, while the 2D Rotate goes
// counter-clockwise from x to y. HorizontalAngle and AngleAroundAxis are signed, giving -90 where
// a 360-degree heading would be 270. The height of 5 drops out because it lies along the axis.
TEST(FrameMathHelper, TurnsFollowTheHeadingConvention) {
    EXPECT_EQ(MathHelper::AddAngeToVector({0, 0, 1}, 90), Vector3(1, 0, 0));
    EXPECT_EQ(MathHelper::GetPointInCircle({1, 0, 1}, 2, 90), Vector3(3, 0, 1));
    EXPECT_EQ(MathHelper::Rotate({1, 0}, 90), Vector2(0, 1));
    EXPECT_NEAR(MathHelper::HorizontalAngle({-1, 0, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::AngleAroundAxis({0, 0, 1}, {-1, 5, 0}, {0, 1, 0}), -90.0f, 1e-3f);
}

// A plain blend of opposite directions would be zero halfway. The result must instead be a unit
// vector that stays level.
TEST(FrameMathHelper, DirectionLerpKeepsWideTurnsHorizontal) {
    const Vector3 halfway = MathHelper::DirectionLerp({0, 0, 1}, {0, 0, -1}, 0.5f);
    EXPECT_NEAR(halfway.y, 0.0f, 1e-5f);
    EXPECT_NEAR(halfway.Magnitude(), 1.0f, 1e-5f);
    EXPECT_EQ(MathHelper::DirectionLerp({0, 0, 1}, {1, 0, 0}, 1.0f), Vector3(1, 0, 0));
}

TEST(FrameMathHelper, DistanceLimitsWithHeight) {
    EXPECT_TRUE(MathHelper::IsPointInsideDistance({0, 0, 0}, {3, 0, 4}, 5, 0));
    // A height difference equal to the limit of 2 is neither inside nor outside; outside begins
    // above it, as at 2.1.
    EXPECT_FALSE(MathHelper::IsPointInsideDistance({0, 0, 0}, {0, 2, 0}, 5, 2)) << "height limit reached";
    EXPECT_TRUE(MathHelper::IsPointInsideDistance2D({0, 0, 0}, {3, 4.5f, 4}, 5, 0)) << "2D ignores height";
    EXPECT_FALSE(MathHelper::IsPointOutsideDistance({0, 0, 0}, {0, 2, 0}, 5, 2))
        << "outside needs more than the limit";
    EXPECT_TRUE(MathHelper::IsPointOutsideDistance({0, 0, 0}, {0, 2.1f, 0}, 5, 2));
    EXPECT_EQ(MathHelper::Power(3, 4), 81);
    // A negative exponent gives 1, not a fraction.
    EXPECT_EQ(MathHelper::Power(3, -1), 1);
    EXPECT_EQ(MathHelper::ToJavaScriptMilliseconds(MathHelper::ToDateTimeFromJavaMilliseconds(1234567890123)),
              1234567890123);
}

}  // namespace
