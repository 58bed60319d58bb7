/*
 * A trigger wall is checked against the player's body, which it drives back west out of its area.
 * The fixture lays the wall with its near face at x = 0, so a body's overlap is simply the x of
 * its east side. A test places the bodies, names one as the input target, then advances physics
 * and reads the velocities. The target has to be set before the step, because the wall's reaction
 * is read straight after it.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "units/control/UserInputController.h"
#include "units/parkour/ParkourTestWorld.h"
#include "units/parkour/UserBlockWall.h"

namespace {

using Engine::Vector3;
using MainProject::InGameContext;

constexpr float CAR_HALF_WIDTH = 0.5f;

class UserBlockWallTest : public Testing::ParkourTestWorld {
protected:
    /// A wall whose area starts at x = 0 and reaches 4 units east, from z = -7 to 7.
    void MakeWall() {
        Engine::SceneObject& wall = Make("BlockWall");
        wall.GetTransform().SetPosition({2, 1, 0});
        auto& shape = wall.AddComponent<Engine::BoxCollider>();
        shape.Size = {4, 2, 14};
        shape.IsTrigger = true;
        wall.AddComponent<MainProject::UserBlockWall>();
    }

    /// A floating car body with its shape on a child, reaching `overlap` units into the wall.
    Engine::Rigidbody& MakeCar(float overlap) {
        Engine::SceneObject& car = Make("Car");
        // The centre lies half a width west of the wanted overlap: 0.3 gives x = -0.2 and an east
        // side at 0.3. At y = 1 the shape spans 0.5 to 1.5, clear of the ground, whose top is at
        // 0, so no friction disturbs the velocity.
        car.GetTransform().SetPosition({overlap - CAR_HALF_WIDTH, 1, 0});
        auto& body = car.AddComponent<Engine::Rigidbody>();
        body.UseGravity = false;
        body.Constraints = Engine::RigidbodyConstraints::FreezeRotation;
        Make("Chassis", &car).AddComponent<Engine::BoxCollider>().Size = {2 * CAR_HALF_WIDTH, 1, 2};
        return body;
    }

    // Null makes nobody the player.
    static void SetPlayerBody(Engine::SceneObject* body) {
        InGameContext::Current->UserInputController->SetInputTarget(body);
    }

    void StepPhysics() { Step(1, Engine::Time::FIXED_STEP); }
};

TEST_F(UserBlockWallTest, ThePlayersCarIsPushedOutByTwiceItsOverlapEveryStepItStaysInside) {
    MakeWall();
    Engine::Rigidbody& car = MakeCar(0.3f);
    SetPlayerBody(&car.GetObject());
    float velocity = 0;
    int pushes = 0;
    for (int step = 0; step < 40; ++step) {
        StepPhysics();
        const float overlap = car.GetTransform().Position().x + CAR_HALF_WIDTH;
        const float change = car.Velocity().x - velocity;
        velocity = car.Velocity().x;
        // An overlap of 0.3 must change the velocity by -0.6 in that step. Between -0.05 and 0.01
        // nothing is asserted, since contact at the very edge may or may not be reported.
        if (overlap > 0.01f) {
            // The overlap is measured after the step's move, when the trigger reports it.
            EXPECT_NEAR(change, -2 * overlap, 0.02f) << step;
            ++pushes;
        } else if (overlap < -0.05f) {
            EXPECT_NEAR(change, 0, 1e-4f) << step;
        }
    }
    // Without this count the loop would also pass if the car were never pushed.
    EXPECT_GT(pushes, 3);
    EXPECT_LT(car.GetTransform().Position().x + CAR_HALF_WIDTH, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UserBlockWallTest, OnlyThePlayersCurrentBodyIsPushed) {
    struct Case {
        const char* name;
        bool carIsPlayer;
        bool unitIsPlayer;
    };
    const Case cases[] = {
        {"the player's car", true, false},
        {"the player's unit", false, true},
        {"nobody's", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up the world for the first case; later ones rebuild it so
        // no wall or body is left over.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        MakeWall();
        Engine::Rigidbody& car = MakeCar(0.2f);
        car.GetTransform().SetPosition({0.2f - CAR_HALF_WIDTH, 1, 5});
        auto& unit = Spawn(Vector3(0.1f, 0, -5));  // its capsule reaches 0.4 into the area
        auto* unitBody = unit.GetObject().GetComponent<Engine::Rigidbody>();
        SetPlayerBody(c.carIsPlayer ? &car.GetObject() : c.unitIsPlayer ? &unit.GetObject() : nullptr);

        StepPhysics();

        // Twice the overlap is 0.4 for the car and 0.8 for the unit, so the limits of 0.3 and 0.7
        // sit just below a full push.
        EXPECT_EQ(car.Velocity().x < -0.3f, c.carIsPlayer) << car.Velocity().x;
        EXPECT_EQ(unitBody->Velocity().x < -0.7f, c.unitIsPlayer) << unitBody->Velocity().x;
    }
}

}  // namespace
