/*
 * Walks units into solid and trigger obstacles and checks which approaches start a climb. Heading
 * turns an angle into a stick direction, Steer applies it, and StepUntilClimbing advances the
 * world until a climb begins or the frame limit runs out. The table covers obstacle kind, side,
 * angle and climb direction; the remaining tests cover contact made at rest, a heading that
 * misses, objects that are not units, and a broken obstacle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/core/math/Quaternion.h"
#include "units/parkour/ParkourObstacleClimbOverCollider.h"
#include "units/parkour/ParkourObstacleClimbOverTrigger.h"
#include "units/parkour/ParkourTestWorld.h"

namespace {

using Engine::Vector3;
using MainProject::ParkourObstacleClimbOverBase;
using MainProject::ParkourObstacleClimbOverCollider;
using MainProject::ParkourObstacleClimbOverTrigger;

/// A ground direction `degrees` away from +z (toward +x), or from -z when `fromNorth`.
Vector3 Heading(float degrees, bool fromNorth) {
    // Heading(0, false) gives (0, 0, 1) and Heading(90, false) gives (1, 0, 0). From the north
    // only z is mirrored, so a positive angle leans toward +x on both sides.
    const float radians = degrees * 3.14159265f / 180.0f;
    const Vector3 south(std::sin(radians), 0, std::cos(radians));
    return fromNorth ? Vector3(south.x, 0, -south.z) : south;
}

class ParkourObstacleTest : public Testing::ParkourTestWorld {};

// A wall 3 units long across x at z = 0; the walker starts 1 unit south or north of it.
TEST_F(ParkourObstacleTest, WhoClimbsByKindSideAndHeading) {
    enum class Kind { Solid, Trigger };
    struct Case {
        const char* name;
        Kind kind;
        const char* fields;
        bool fromNorth;
        std::optional<float> heading;  // degrees off the crossing axis; none: the stick at rest
        bool climbs;
    };
    // The 39 and 41 degree rows pin the default limit of a solid wall between them, on both sides
    // of the axis for 39. With angleToSkip at 30 a heading of 55 degrees climbs, so that value is
    // not itself the widest heading allowed. climbDirection 1 admits only the crossing toward +z,
    // and 2 only the one toward -z. A trigger accepts even 70 degrees, but still needs a pushed
    // stick.
    const Case cases[] = {
        {"solid, head-on", Kind::Solid, "{}", false, 0.0f, true},
        {"solid, 35 degrees", Kind::Solid, "{}", false, 35.0f, true},
        {"solid, 39 degrees", Kind::Solid, "{}", false, 39.0f, true},
        {"solid, 39 degrees the other way", Kind::Solid, "{}", false, -39.0f, true},
        {"solid, 41 degrees", Kind::Solid, "{}", false, 41.0f, false},
        {"solid, 60 degrees", Kind::Solid, "{}", false, 60.0f, false},
        {"solid, standing against it", Kind::Solid, "{}", false, std::nullopt, false},
        {"solid, head-on from the north", Kind::Solid, "{}", true, 0.0f, true},
        {"solid, a wider cone", Kind::Solid, R"({"angleToSkip": 30})", false, 55.0f, true},
        {"solid forward-only, from behind", Kind::Solid, R"({"climbDirection": 1})", false, 0.0f, true},
        {"solid forward-only, from its front", Kind::Solid, R"({"climbDirection": 1})", true, 0.0f, false},
        {"solid backward-only, from its front", Kind::Solid, R"({"climbDirection": 2})", true, 0.0f, true},
        {"solid backward-only, from behind", Kind::Solid, R"({"climbDirection": 2})", false, 0.0f, false},
        {"trigger, head-on", Kind::Trigger, "{}", false, 0.0f, true},
        {"trigger, 70 degrees", Kind::Trigger, "{}", false, 70.0f, true},
        {"trigger, standing inside it", Kind::Trigger, "{}", false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        const Vector3 wallSize(3, 1, 0.3f);
        // The two branches yield unrelated derived types, so one is cast to the base to give the
        // conditional a common reference type.
        ParkourObstacleClimbOverBase& wall =
            c.kind == Kind::Solid
                ? static_cast<ParkourObstacleClimbOverBase&>(
                      MakeObstacle<ParkourObstacleClimbOverCollider>(Vector3(), 0, wallSize, false, c.fields))
                : MakeObstacle<ParkourObstacleClimbOverTrigger>(Vector3(), 0, wallSize, true, c.fields);
        int starts = 0;
        wall.OnClimbStarted.Subscribe(this, [&starts](MainProject::UnitPart::IUnit&) { ++starts; });
        // At rest the walker is placed against the wall (or inside the trigger); moving it walks there.
        const float startDistance = c.heading.has_value() ? 1.0f : (c.kind == Kind::Solid ? 0.44f : 0.2f);
        auto& unit = Spawn(Vector3(0, 0, c.fromNorth ? startDistance : -startDistance));
        Steer(unit, c.heading.has_value() ? std::optional(Heading(*c.heading, c.fromNorth)) : std::nullopt);

        // Refused cases run the full 90 frames, which gives the walker time to arrive and be
        // turned down.
        EXPECT_EQ(StepUntilClimbing(unit, 90), c.climbs);
        if (c.climbs) {
            EXPECT_EQ(starts, 1);
            // The wall must ignore the climber while it is carried across, or the two shapes would
            // collide.
            EXPECT_TRUE(wall.IsIgnored(unit.GetObject()));
            // Stops at the frame the climb ends, so the position read below is the landing and not
            // a later walk.
            for (int frame = 0; frame < 120 && IsClimbing(unit); ++frame) {
                Step();
            }
            // Carried over to the far side and free of the wall again.
            const float side = unit.GetTransform().Position().z;
            EXPECT_TRUE(c.fromNorth ? side < -0.5f : side > 0.5f) << side;
            EXPECT_FALSE(wall.IsIgnored(unit.GetObject()));
        } else {
            EXPECT_EQ(starts, 0);
        }
        EXPECT_TRUE(Errors().empty());
    }
}

// The unit already touches the wall when the stick moves, so no new contact announces it. Starting
// within 3 frames requires the obstacle to keep reconsidering a unit that stays in contact.
TEST_F(ParkourObstacleTest, ATouchFromRestStartsTheClimbOnceTheStickPushesTowardTheWall) {
    MakeObstacle<ParkourObstacleClimbOverCollider>(Vector3(), 0, Vector3(3, 1, 0.3f), false);
    auto& unit = Spawn(Vector3(0, 0, -0.44f));
    Step(30);
    ASSERT_FALSE(IsClimbing(unit));

    Steer(unit, Vector3::Forward());
    EXPECT_TRUE(StepUntilClimbing(unit, 3));
}

TEST_F(ParkourObstacleTest, ALookAheadThatMissesTheWallStartsNothing) {
    // The walker brushes the wall's end while its heading passes beside it.
    MakeObstacle<ParkourObstacleClimbOverCollider>(Vector3(), 0, Vector3(3, 1, 0.3f), false);
    auto& unit = Spawn(Vector3(1.75f, 0, -1));
    Steer(unit, Heading(20, false));

    EXPECT_FALSE(StepUntilClimbing(unit, 90));
}

TEST_F(ParkourObstacleTest, NonUnitsAreIgnoredForGoodAndABrokenObstacleStopsClimbs) {
    auto& wall = MakeObstacle<ParkourObstacleClimbOverCollider>(Vector3(), 0, Vector3(3, 1, 0.3f), false);
    Engine::SceneObject& crate = Make("Crate");
    // Called directly, so the crate needs neither a collider nor a real collision to be judged.
    wall.ProceedSceneObjectEnter(crate);
    EXPECT_TRUE(wall.IsIgnored(crate));

    // Reports the break by hand, with no joint involved. The walker afterwards repeats the head-on
    // approach that climbs an intact wall, so a refusal can only come from the break.
    wall.OnJointBreak(100);
    EXPECT_TRUE(wall.IsBreaked());
    EXPECT_FALSE(wall.IsEnabled());
    auto& unit = Spawn(Vector3(0, 0, -1));
    Steer(unit, Vector3::Forward());
    EXPECT_FALSE(StepUntilClimbing(unit, 90));
}

}  // namespace
