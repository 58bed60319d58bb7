/*
 * Drives climbs over a solid wall frame by frame and checks how long they last, where they carry
 * the unit and what state they leave behind. MakeScene builds the wall and the walker and starts a
 * fresh count of finished climbs. The tests then call StartClimbOver themselves instead of walking
 * the unit into the wall, and advance the world with Step. Released gathers everything that must
 * be undone once a climb ends, whether by landing or by death.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "units/movement/UnitFaceController.h"
#include "units/parkour/InteractionParkourClimbOver.h"
#include "units/parkour/ParkourObstacleClimbOverCollider.h"
#include "units/parkour/ParkourTestWorld.h"

namespace {

using Engine::Vector3;
using MainProject::InteractionParkourClimbOver;
using MainProject::ParkourObstacleClimbOverCollider;
using MainProject::UnitPart::UnitObject;

class InteractionParkourClimbOverTest : public Testing::ParkourTestWorld {
protected:
    /// A wall across x at z = 0 and a walker 0.5 units south of it, not moving.
    void MakeScene(const std::string& climbData) {
        // The wall is 0.3 deep, so its near face lies at z = -0.15. A walker of radius 0.3 centred
        // at -0.5 reaches only to -0.2 and starts without contact.
        wall = &MakeObstacle<ParkourObstacleClimbOverCollider>(Vector3(), 0, Vector3(3, 1, 0.3f), false);
        Engine::Json json = {{"ClimbData", Engine::Json::parse(climbData)}};
        Engine::ReadContext context("wall");
        Engine::ReadFields(*wall, json, context);
        unit = &Spawn(Vector3(0, 0, -0.5f));
        // MakeScene can run several times on one fixture, so the count has to restart with each
        // scene.
        completions = 0;
        wall->OnClimbCompleted.Subscribe(this, [this](Engine::SceneObject&) { ++completions; });
        Step();
    }

    // True only when physics moves the unit again and both records of the ignored pair, the wall's
    // own and the physics engine's, are cleared. Needs MakeScene first, and a collider on both
    // objects.
    bool Released() const {
        const Engine::Collider* own = wall->GetComponent<Engine::Collider>();
        const Engine::Collider* shape = unit->GetObject().GetComponent<Engine::Collider>();
        return !unit->GetObject().GetComponent<Engine::Rigidbody>()->IsKinematic && !IsClimbing(*unit) &&
               !wall->IsIgnored(unit->GetObject()) && !Engine::Physics::GetIgnoreCollision(*own, *shape);
    }

    ParkourObstacleClimbOverCollider* wall = nullptr;
    UnitObject* unit = nullptr;
    int completions = 0;
};

TEST_F(InteractionParkourClimbOverTest, TheClimbLastsHalfTheClimbTimePlusTheFallWhateverTheForwardMove) {
    struct Case {
        const char* climbData;
        int frames;          // ClimbTime / 2 + FallTime at 60 frames a second
        float forwardMoved;  // along +z by the end
    };
    // The first case lasts 1.0 / 2 + 0.3 = 0.8 s, or 48 frames, and its 0.4 s forward move is done
    // by then. The second lasts 0.5 s, exactly as long as its forward move. The third also lands
    // at 0.5 s, halfway through a 1.0 s move; 1 - (1 - 0.5)^2 = 0.75 of 4.0 gives 3.0.
    const Case cases[] = {
        {R"({"YOffset": 1, "ForwardOffset": 1.5, "ClimbTime": 1.0, "ForwardTime": 0.4, "FallTime": 0.3})", 48,
         1.5f},
        {R"({"YOffset": 1, "ForwardOffset": 1.5, "ClimbTime": 0.4, "ForwardTime": 0.5, "FallTime": 0.3})", 30,
         1.5f},
        // The landing cuts the forward move off at half its time: three quarters of the way on the
        // default easing.
        {R"({"YOffset": 1, "ForwardOffset": 4.0, "ClimbTime": 0.4, "ForwardTime": 1.0, "FallTime": 0.3})", 30,
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.climbData);
        // The framework has already set up the world for the first case; later ones need a new
        // world so no wall, unit or tween carries over.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        MakeScene(c.climbData);
        const Vector3 start = unit->GetTransform().Position();
        wall->StartClimbOver(*unit, Vector3::Forward());
        ASSERT_TRUE(IsClimbing(*unit));
        int frames = 0;
        float highest = start.y;
        // The cap of 300 frames turns a climb that never ends into a failed expectation instead of
        // a hang.
        while (IsClimbing(*unit) && frames < 300) {
            Step();
            ++frames;
            highest = std::max(highest, unit->GetTransform().Position().y);
        }
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_NEAR(highest, start.y + 1.0f, 0.05f);
        const Vector3 end = unit->GetTransform().Position();
        EXPECT_NEAR(end.z - start.z, c.forwardMoved, 0.1f);
        EXPECT_NEAR(end.x, start.x, 1e-3f);
        EXPECT_NEAR(end.y, start.y, 0.05f);
        EXPECT_TRUE(Released());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
        EXPECT_TRUE(Errors().empty());
    }
}

// Kill must undo the climb synchronously: no step runs between it and the checks. The 60 frames
// afterwards would expose a leftover tween or callback that completes the climb a second time.
TEST_F(InteractionParkourClimbOverTest, AUnitKilledMidClimbIsReleasedAtOnce) {
    MakeScene(CLIMB_DATA);
    wall->StartClimbOver(*unit, Vector3::Forward());
    Step(10);
    ASSERT_TRUE(IsClimbing(*unit));

    unit->Kill(MainProject::InGameObjectIdProxy());

    EXPECT_TRUE(Released());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    Step(60);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(InteractionParkourClimbOverTest, TheClimberFacesTheClimbDirectionUntilItLands) {
    MakeScene(CLIMB_DATA);
    auto* face = unit->GetObject().GetComponent<MainProject::UnitPart::UnitFaceController>();
    // This direction runs along the wall, not across it, so the facing has to come from the
    // argument and not from the wall's crossing axis.
    const Vector3 direction(1, 0, 0);
    wall->StartClimbOver(*unit, direction);
    Step(30);
    EXPECT_LT(Vector3::Angle(face->ForwardDirection(), direction), 1.0f);

    // After the landing the walker turns with its stick again.
    Step(30);
    Steer(*unit, -Vector3::Forward());
    Step(60);
    EXPECT_LT(Vector3::Angle(face->ForwardDirection(), -Vector3::Forward()), 5.0f);
}

}  // namespace
