/*
 * Drives the shipped car template through its input provider and reads back what the controller
 * writes to the four wheels: steering angle, motor torque and brake torque. SpawnCar fills the
 * car, input and drive fields and must come first; Want and Release then set the input, and
 * StepPhysics lets the controller act on it before the wheels are read. A forced brake goes
 * through the car's event instead and shifts the gear to neutral at once, without a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/WheelsVehicleController.h"
#include "frame/helpers/MathHelper.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/vehicle/WheelCollider.h"
#include "support/FakeUnit.h"
#include "support/ShippedContentWorld.h"

namespace {

using Engine::Quaternion;
using Engine::Time;
using Engine::Vector3;
using Engine::WheelCollider;
using MainProject::BaseCarInputProvider;
using MainProject::CarObject;
using MainProject::InGameContext;
using MainProject::TransmissionState;
using MainProject::WheelsVehicleController;

constexpr float PI = 3.14159265f;

Vector3 Heading(float degrees) {
    // Sine goes to x and cosine to z, so the angle turns from +z toward +x: 90 gives (1, 0, 0) and
    // 200 gives (-0.34, 0, -0.94).
    const float radians = degrees * PI / 180.0f;
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

/// The shipped plain car on a wide flat ground, settled on its springs, driven through its input state.
class WheelsVehicleControllerTest : public Testing::ShippedLevelWorld {
protected:
    void SetUp() override {
        ShippedLevelWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0; cars are spawned 0.2
        // above it.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {400, 1, 400};
    }

    /// From the pool as traffic takes it, or, given a group, placed inside the group as a level places
    /// its parked cars.
    void SpawnCar(float yawDegrees, Engine::Transform* group = nullptr) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/cars/Car");
        ASSERT_NE(source, nullptr);
        Engine::SceneObject* object = nullptr;
        if (group != nullptr) {
            object = &Engine::Instantiate(*source, {.parent = group,
                                                    .position = Vector3{0, 0.2f, 0},
                                                    .rotation = Quaternion::Euler(0, yawDegrees, 0)});
        } else {
            object = InGameContext::Current->ObjectsPool->Pop(source, Vector3{0, 0.2f, 0},
                                                              Quaternion::Euler(0, yawDegrees, 0));
        }
        ASSERT_NE(object, nullptr);
        car = object->GetComponent<CarObject>();
        input = object->GetComponent<BaseCarInputProvider>();
        drive = object->GetComponent<WheelsVehicleController>();
        ASSERT_TRUE(car != nullptr && input != nullptr && drive != nullptr);
        ASSERT_EQ(drive->Wheels().size(), 4u);
        // A second to drop onto the springs, so that the fall does not disturb what a test
        // measures.
        StepPhysics(50);
    }

    // One frame is one fixed step of 0.02 s, so 50 steps make a second.
    void StepPhysics(int steps = 1) { Step(steps, Time::FIXED_STEP); }

    void Want(TransmissionState gear, Vector3 heading) {
        input->SetTransmissionState(gear);
        // The heading is a direction in the world, not a wheel angle: x goes in as the steer value
        // and z as the motor value. In reverse it is where the rear should go.
        input->SetSteerValue(heading.x);
        input->SetMotorValue(heading.z);
        input->SetIsBreaking(false);
    }
    /// The player's stick let go.
    void Release() {
        input->SetTransmissionState(TransmissionState::Neutral);
        input->SetSteerValue(0);
        input->SetMotorValue(0);
        // This flag is what brakes; neutral alone leaves the brakes off.
        input->SetIsBreaking(true);
    }

    WheelCollider& Wheel(int index) const { return *drive->Wheels()[static_cast<size_t>(index)].Wheel.Get(); }
    Engine::Transform& Body() const { return car->GetTransform(); }
    float Yaw() const {
        return Helpers::MathHelper::Get360Angle(Vector3{Body().Forward().x, 0, Body().Forward().z});
    }
    float ForwardSpeed() const { return Vector3::Dot(drive->MoveVelocity(), Body().Forward()); }
    void SpeedUpTo(float speed) {
        // Heading where the nose already points keeps the steering near zero. The limit of 400
        // steps, or 8 s, ends the loop if the car never gets that fast.
        Want(TransmissionState::Drive, Body().Forward());
        for (int i = 0; i < 400 && ForwardSpeed() < speed; ++i) {
            StepPhysics();
        }
        ASSERT_GE(ForwardSpeed(), speed);
    }

    CarObject* car = nullptr;
    BaseCarInputProvider* input = nullptr;
    WheelsVehicleController* drive = nullptr;
};

TEST_F(WheelsVehicleControllerTest, SteersByTheWrappedDifferenceClampedToTheLock) {
    struct Case {
        const char* name;
        float carYaw;
        TransmissionState gear;
        float wantedHeading;
        float difference;  // before clamping
        float frontSteer;  // what the steered wheels get
        float motor;
    };
    const float lock = 35.0f;
    // The difference is the wanted heading minus the car's, wrapped into half a turn either way:
    // 200 - 0 becomes -160, and 10 - 350 = -340 becomes 20. In reverse it is measured from the
    // rear, 135 - 180 = -45, and the wheels turn the opposite way, so 45 is cut to the lock of 35.
    const Case cases[] = {
        {"facing east, wants north: full lock left", 90, TransmissionState::Drive, 0, -90, -lock, 450},
        {"facing north, wants south-south-west: wraps to a left turn", 0, TransmissionState::Drive, 200, -160,
         -lock, 450},
        {"a small difference is steered as it is", 0, TransmissionState::Drive, 20, 20, 20, 450},
        {"across north: 350 to 10 is 20 right", 350, TransmissionState::Drive, 10, 20, 20, 450},
        {"reverse with the rear toward the heading goes straight", 0, TransmissionState::Reverse, 180, 0, 0,
         -300},
        {"reverse turns the rear toward the heading", 0, TransmissionState::Reverse, 135, -45, lock, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnCar(c.carYaw);
        Want(c.gear, Heading(c.wantedHeading));
        StepPhysics();
        EXPECT_NEAR(drive->AnglesDifference(), c.difference, 1.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(Wheel(i).SteerAngle, i < 2 ? c.frontSteer : 0.0f, 1.0f) << "wheel " << i;
            EXPECT_EQ(Wheel(i).MotorTorque, c.motor) << "wheel " << i;
            EXPECT_EQ(Wheel(i).BrakeTorque, 0.0f) << "wheel " << i;
        }
        // Back to the pool, so that the next case's car does not spawn into this one.
        InGameContext::Current->ObjectsPool->Push(&car->GetObject());
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WheelsVehicleControllerTest, NoGearOrNoHeadingGivesNoMotorTorque) {
    struct Case {
        const char* name;
        TransmissionState gear;
        Vector3 heading;
    };
    const Case cases[] = {
        {"neutral with a heading", TransmissionState::Neutral, Heading(45)},
        {"drive without a heading", TransmissionState::Drive, Vector3()},
        {"reverse without a heading", TransmissionState::Reverse, Vector3()},
    };
    // One car serves all the cases, as none of them should set it moving.
    SpawnCar(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Want(c.gear, c.heading);
        StepPhysics();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Wheel(i).MotorTorque, 0.0f);
            EXPECT_EQ(Wheel(i).SteerAngle, 0.0f);
            EXPECT_EQ(Wheel(i).BrakeTorque, 0.0f) << "nothing brakes unless the input is released";
        }
    }
}

TEST_F(WheelsVehicleControllerTest, TheStickHeadingTurnsTheCarAndHoldsItStraight) {
    {
        SCOPED_TRACE("straight ahead for 2 s");
        SpawnCar(0);
        Want(TransmissionState::Drive, Heading(0));
        StepPhysics(100);
        EXPECT_GT(Body().Position().z, 3.0f);
        EXPECT_LT(std::fabs(Body().Position().x), 0.05f);
        // Rolling without slip, a wheel turns v / (2 pi r) times a second, times 60 for a minute.
        // Wheel 2 does not steer, and 5 percent is allowed for slip.
        const float rollingRpm = ForwardSpeed() * 60.0f / (2.0f * PI * Wheel(0).Radius);
        EXPECT_NEAR(Wheel(2).Rpm(), rollingRpm, rollingRpm * 0.05f);
        InGameContext::Current->ObjectsPool->Push(&car->GetObject());
    }
    {
        SCOPED_TRACE("facing east, the stick pushed north");
        SpawnCar(90);
        const Vector3 start = Body().Position();
        Want(TransmissionState::Drive, Heading(0));
        StepPhysics(200);
        const float yaw = Yaw();
        // The distance from north on either side: a yaw of 355 counts as 5.
        EXPECT_LT(std::fmin(yaw, 360.0f - yaw), 8.0f) << "yaw " << yaw;
        EXPECT_GT(Body().Position().z - start.z, 5.0f);
        // Held on the heading: it does not weave once there.
        for (int i = 0; i < 50; ++i) {
            StepPhysics();
            EXPECT_LT(std::fabs(drive->AnglesDifference()), 8.0f) << "step " << i;
        }
        // An up vector above 0.95 means a lean of less than about 18 degrees, so the turn has not
        // tipped the car.
        EXPECT_GT(Body().Up().y, 0.95f);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WheelsVehicleControllerTest, ReverseBrakesFirstWhileWheelZeroRollsForwardAboveTwentyRpm) {
    SpawnCar(0);
    SpeedUpTo(5);
    Want(TransmissionState::Reverse, Heading(180));
    StepPhysics();
    // The brake is applied only above this wheel speed, so the checks below need the car still
    // rolling fast enough.
    ASSERT_GT(Wheel(0).Rpm(), WheelsVehicleController::REVERSE_BRAKE_RPM);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Wheel(i).MotorTorque, -300.0f);
        EXPECT_EQ(Wheel(i).BrakeTorque, 500.0f);
    }
    bool sawBrakeRelease = false;
    for (int i = 0; i < 300; ++i) {
        StepPhysics();
        // The margin of 2 rpm skips readings near the limit, where the rpm after the step may
        // differ from the one the brake was decided on.
        if (Wheel(0).Rpm() <= WheelsVehicleController::REVERSE_BRAKE_RPM - 2.0f) {
            EXPECT_EQ(Wheel(0).BrakeTorque, 0.0f) << "below 20 rpm only the reverse torque, step " << i;
            sawBrakeRelease = true;
        }
    }
    // Without this the loop would pass even if the wheel never slowed below the limit.
    EXPECT_TRUE(sawBrakeRelease);
    EXPECT_LT(ForwardSpeed(), -1.0f) << "it backs away once stopped";
}

TEST_F(WheelsVehicleControllerTest, ReleasingTheInputBrakesAlongTheCurveFromTheMomentOfRelease) {
    SpawnCar(0);
    SpeedUpTo(10);
    Release();
    const float from = Body().Position().z;
    // The shipped curve rises from 40 to 140 over 0.6 s, times `maxBreakForce` 5.
    float previous = 0.0f;
    // The brake torque climbs from 40 * 5 = 200 to 140 * 5 = 700. Step 30 reaches 0.6 s, and the
    // ten steps after it must stay at 700.
    for (int step = 1; step <= 40; ++step) {
        StepPhysics();
        const float time = static_cast<float>(step) * Time::FIXED_STEP;
        EXPECT_NEAR(drive->CurrentBrakeTime(), time, 1e-4f);
        EXPECT_EQ(Wheel(0).MotorTorque, 0.0f);
        const float brake = Wheel(0).BrakeTorque;
        // The small margin keeps a rounding error in step 30 from putting 0.6 s on the rising
        // side.
        if (time < 0.6f - 1e-4f) {
            EXPECT_GT(brake, previous) << "rising at " << time << " s";
            EXPECT_LT(brake, 700.0f);
        } else {
            EXPECT_NEAR(brake, 700.0f, 0.01f) << "held at the last key at " << time << " s";
        }
        previous = brake;
    }
    EXPECT_GT(previous, 5.0f * 40.0f);
    StepPhysics(250);
    EXPECT_LT(drive->MoveSpeed(), 0.05f);
    EXPECT_LT(Body().Position().z - from, 25.0f);

    // One step without the brake is enough to clear the timer, so the next release climbs the
    // curve from its start.
    input->SetIsBreaking(false);
    StepPhysics();
    EXPECT_EQ(drive->CurrentBrakeTime(), 0.0f) << "restarts whenever braking stops";
    EXPECT_EQ(Wheel(0).BrakeTorque, 0.0f);
    Release();
    StepPhysics();
    EXPECT_NEAR(drive->CurrentBrakeTime(), Time::FIXED_STEP, 1e-4f);
}

TEST_F(WheelsVehicleControllerTest, AForcedBrakeHoldsUntilTheDriverChanges) {
    Testing::FakeUnit& driver = Make("Driver").AddComponent<Testing::FakeUnit>();
    SpawnCar(0);
    // Set before the forced brake is raised, because a driver change would clear it.
    car->SetDriver(&driver);
    SpeedUpTo(6);

    car->ForceBrake.Raise();
    EXPECT_EQ(input->TransmissionState(), TransmissionState::Neutral);
    EXPECT_TRUE(drive->IsForceBraking());
    StepPhysics(200);
    EXPECT_LT(drive->MoveSpeed(), 0.05f) << "braked along the curve without the input's brake";
    EXPECT_GT(Wheel(0).BrakeTorque, 0.0f);

    // A gear selected again drives on, while the forced brake still counts.
    Want(TransmissionState::Drive, Heading(0));
    StepPhysics();
    EXPECT_EQ(Wheel(0).MotorTorque, 450.0f);
    // The selected gear wins over the forced brake: the wheels get motor torque and no brake
    // torque, yet the brake time is not cleared.
    EXPECT_EQ(Wheel(0).BrakeTorque, 0.0f);
    EXPECT_GT(drive->CurrentBrakeTime(), 0.0f);

    car->SetDriver(nullptr);
    EXPECT_FALSE(drive->IsForceBraking()) << "a driver change clears the forced brake";
    // Drive would hide a forced brake that was still on, as shown above; only in neutral does a
    // zero brake torque prove that it is gone.
    input->SetTransmissionState(TransmissionState::Neutral);
    StepPhysics();
    EXPECT_EQ(drive->CurrentBrakeTime(), 0.0f);
    EXPECT_EQ(Wheel(0).BrakeTorque, 0.0f);
}

TEST_F(WheelsVehicleControllerTest, ACarInsideALevelGroupDrivesAndBrakesOnItsOwnParts) {
    Engine::SceneObject& group = Make("ParkedCars");
    SpawnCar(0, &group.GetTransform());
    // The group sits directly above the car, so a lookup that climbed to the top of the tree would
    // land on the group instead of the car.
    ASSERT_EQ(&Body().Parent()->GetObject(), &group);
    Want(TransmissionState::Drive, Heading(0));
    StepPhysics(100);
    EXPECT_GT(Body().Position().z, 3.0f) << "the input read is the car's, not the group's";

    car->ForceBrake.Raise();
    EXPECT_TRUE(drive->IsForceBraking());
    EXPECT_EQ(input->TransmissionState(), TransmissionState::Neutral);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WheelsVehicleControllerTest, AnUnknownGearLogsEveryStepAndCoasts) {
    SpawnCar(0);
    SpeedUpTo(3);
    // A value the controller has no case for. It gives neither motor nor brake torque and is
    // logged once a step, hence three errors for three steps.
    Want(static_cast<TransmissionState>(7), Heading(0));
    StepPhysics(3);
    ASSERT_EQ(Errors().size(), 3u);
    EXPECT_EQ(Errors().back(), "Strange transmission state = 7");
    EXPECT_EQ(Wheel(0).MotorTorque, 0.0f);
    EXPECT_EQ(Wheel(0).BrakeTorque, 0.0f);
    EXPECT_GT(ForwardSpeed(), 2.0f);
}

}  // namespace
