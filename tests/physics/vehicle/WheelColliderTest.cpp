/*
 * These tests put a four-wheeled car on a box ground, set motor torque, brake torque and steering
 * on its wheel colliders, and step the physics to check how the body moves. Most start from a car
 * that has already settled on its springs, so the measurements are not disturbed by the initial
 * drop. The small car struct passes inputs to the wheels and reads position and speed back from
 * the rigid body. Steps are 0.02 s each, so 100 of them make 2 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/vehicle/WheelCollider.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

constexpr float WHEEL_RADIUS = 0.35f;

/// A 1,200 kg car on four wheels, front pair steered, standing on a wide static ground.
class WheelColliderTest : public Testing::TestWorld {
protected:
    // Holds plain pointers to components owned by the scene; they must not be used once the car's
    // root object is destroyed.
    struct Car {
        Rigidbody* body = nullptr;
        std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

        Vector3 Position() const { return body->GetTransform().Position(); }
        // Signed speed along the car's own nose: negative when it rolls backward, and blind to
        // sideways sliding.
        float ForwardSpeed() const { return Vector3::Dot(body->Velocity(), body->GetTransform().Forward()); }
        // The torque is per wheel and all four are driven, so Motor(400) applies 1,600 in total.
        // It is set once and stays in force over the following steps until the next call.
        void Motor(float torque) {
            for (WheelCollider* wheel : wheels) {
                wheel->MotorTorque = torque;
            }
        }
        void Brake(float torque) {
            for (WheelCollider* wheel : wheels) {
                wheel->BrakeTorque = torque;
            }
        }
        // Relies on MakeCar adding the two front wheels first.
        void Steer(float degrees) {
            wheels[0]->SteerAngle = degrees;
            wheels[1]->SteerAngle = degrees;
        }
    };

    void StepPhysics(int steps = 1) { Step(steps, Time::FIXED_STEP); }

    /// Ground as a plain static shape, turned by `slopeDegrees` about x (rising toward +z).
    void Ground(float slopeDegrees = 0) {
        SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // The minus sign makes the +z side rise for a positive slope. The box turns about its own
        // centre, so the surface above the origin stays close to y = 0: at 10 degrees it is less
        // than 0.01 higher.
        ground.GetTransform().SetRotation(Quaternion::Euler(-slopeDegrees, 0, 0));
        ground.AddComponent<BoxCollider>().Size = {200, 1, 200};
    }

    Car MakeCar(Vector3 at, Quaternion rotation = Quaternion::Identity()) {
        Car car;
        SceneObject& root = Make("Car");
        root.GetTransform().SetPosition(at);
        root.GetTransform().SetRotation(rotation);
        root.AddComponent<BoxCollider>().Size = {1.8f, 0.6f, 4.0f};
        car.body = &root.AddComponent<Rigidbody>();
        car.body->Mass = 1200;
        // The order fixes the indices in `wheels`: front left, front right, rear left, rear right.
        // Axles at z = 1.3 and -1.3 give the 2.6 m wheelbase that the turning circle below is
        // worked out from.
        for (const Vector3 local : {Vector3{-0.8f, -0.2f, 1.3f}, Vector3{0.8f, -0.2f, 1.3f},
                                    Vector3{-0.8f, -0.2f, -1.3f}, Vector3{0.8f, -0.2f, -1.3f}}) {
            SceneObject& wheelObject = Make("Wheel", &root);
            wheelObject.GetTransform().SetLocalPosition(local);
            WheelCollider& wheel = wheelObject.AddComponent<WheelCollider>();
            wheel.Radius = WHEEL_RADIUS;
            wheel.SuspensionDistance = 0.3f;
            car.wheels.push_back(&wheel);
        }
        return car;
    }

    /// A car settled on its springs, facing +z at the origin.
    Car SettledCar() {
        Ground();
        Car car = MakeCar({0, 1.0f, 0});
        // 2 s for the drop from y = 1 to die out.
        StepPhysics(100);
        return car;
    }
};

TEST_F(WheelColliderTest, StandsOnItsSpringsOverStaticGroundAndUnderATrigger) {
    // A trigger between the wheels and the ground must not hold the car up.
    SceneObject& trigger = Make("Trigger");
    // The slab fills y = 0.2 to 0.4 and reaches 5 units each way, so all four wheels stand within
    // it.
    trigger.GetTransform().SetPosition({0, 0.3f, 0});
    BoxCollider& box = trigger.AddComponent<BoxCollider>();
    box.Size = {10, 0.2f, 10};
    box.IsTrigger = true;
    Car car = SettledCar();

    for (WheelCollider* wheel : car.wheels) {
        EXPECT_TRUE(wheel->IsGrounded());
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        // On the ground the wheel's centre is one radius up, at 0.35. Resting on the trigger's top
        // it would be at 0.4 + 0.35 = 0.75, far beyond the tolerance.
        EXPECT_NEAR(position.y, WHEEL_RADIUS, 0.03f);  // the wheel rests on the ground, not on the trigger
    }
    // The body box is 0.6 high, so a car lying on its belly would have its centre near 0.3.
    EXPECT_GT(car.Position().y, 0.6f);
    EXPECT_LT(car.body->Velocity().Magnitude(), 0.05f);
    // Vehicles are counted per body, so four wheels make one.
    EXPECT_EQ(PhysicsWorld::Get().ActingVehicles(), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WheelColliderTest, DrivesStraightWithTheWheelsSpinningAtTheRoadSpeed) {
    Car car = SettledCar();
    car.Motor(400);
    StepPhysics(100);  // 2 s

    const float speed = car.ForwardSpeed();
    EXPECT_GT(car.Position().z, 3.0f);
    EXPECT_LT(std::fabs(car.Position().x), 0.05f);
    EXPECT_GT(speed, 3.0f);
    // Turns per minute of a wheel rolling without slip: speed divided by circumference, times 60.
    // At 3 m/s that is 180 / 2.199, about 82 rpm. The 5% margin below leaves room for slip.
    const float rollingRpm = speed * 60.0f / (2.0f * 3.14159265f * WHEEL_RADIUS);
    for (WheelCollider* wheel : car.wheels) {
        EXPECT_NEAR(wheel->Rpm(), rollingRpm, rollingRpm * 0.05f);
    }
}

TEST_F(WheelColliderTest, PositiveSteeringTurnsRightAndFullLockComesRound) {
    Car car = SettledCar();
    car.Motor(300);
    car.Steer(30);
    // Peaks are kept because the car goes round in circles, and its final heading and place say
    // little.
    float mostRight = 0;
    float farthestRight = 0;
    for (int i = 0; i < 400; ++i) {
        StepPhysics();
        mostRight = std::max(mostRight, car.body->GetTransform().Forward().x);
        farthestRight = std::max(farthestRight, car.Position().x);
    }
    // Turning right from +z points the nose at +x; a full-lock circle of a 2.6 m wheelbase is about 9 m
    // across.
    EXPECT_GT(mostRight, 0.95f);
    // Starting at x = 0 and heading along +z, the farthest x is about the circle's diameter: the
    // radius is 2.6 / tan 30°, about 4.5 m, hence 9 m across.
    EXPECT_GT(farthestRight, 5.0f);
    EXPECT_LT(farthestRight, 14.0f);
    EXPECT_GT(car.body->GetTransform().Up().y, 0.9f);  // still on its wheels
}

TEST_F(WheelColliderTest, BrakeStopsTheCarAndHoldsItOnASlope) {
    {
        SCOPED_TRACE("flat, from 10 m/s");
        Car car = SettledCar();
        car.Motor(800);
        // The cap of 500 steps, 10 s, turns a car that never reaches the speed into a failed
        // ASSERT instead of an endless loop.
        for (int i = 0; i < 500 && car.ForwardSpeed() < 10.0f; ++i) {
            StepPhysics();
        }
        ASSERT_GE(car.ForwardSpeed(), 10.0f);
        car.Motor(0);
        car.Brake(1500);
        const float from = car.Position().z;
        StepPhysics(200);
        EXPECT_LT(car.body->Velocity().Magnitude(), 0.05f);
        // Stopping from 10 m/s within 20 m takes an average deceleration of at least 10² / (2 *
        // 20) = 2.5 m/s².
        EXPECT_LT(car.Position().z - from, 20.0f);
        for (WheelCollider* wheel : car.wheels) {
            EXPECT_NEAR(wheel->Rpm(), 0.0f, 1.0f);
        }
        SceneObject::Destroy(car.body->GetObject());
        StepPhysics();
    }
    {
        SCOPED_TRACE("braked on 10 degrees");
        Ground(10);
        // Turned by the same -10 degrees about x as the ground, so the car starts parallel to it.
        Car car = MakeCar({0, 1.2f, 0}, Quaternion::Euler(-10, 0, 0));
        car.Brake(1000);
        StepPhysics(50);
        // The first second is for the springs; the drift is measured over the 3 s that follow.
        const Vector3 settled = car.Position();
        StepPhysics(150);
        EXPECT_LT(Vector3::Distance(car.Position(), settled), 0.05f);
    }
}

TEST_F(WheelColliderTest, ReverseWhileRollingForwardSlowsDownBeforeBackingAway) {
    Car car = SettledCar();
    car.Motor(600);
    StepPhysics(75);
    ASSERT_GT(car.ForwardSpeed(), 3.0f);

    car.Motor(-600);
    float previous = car.ForwardSpeed();
    bool backing = false;
    for (int i = 0; i < 300; ++i) {
        StepPhysics();
        const float speed = car.ForwardSpeed();
        // Compared with the step before, so the speed has to keep falling, with 0.02 allowed for
        // jitter.
        EXPECT_LE(speed, previous + 0.02f) << "step " << i;
        // Four wheels at 600 on a 0.35 m radius push a 1,200 kg car at about 5.7 m/s², or 0.11 m/s
        // per step. A drop of 0.5 in one step would therefore be a snap to reverse, not braking.
        EXPECT_LT(previous - speed, 0.5f) << "no jump from forward to backward, step " << i;
        previous = speed;
        // Latches once the car is clearly moving backward, not merely rocking around zero.
        backing = backing || speed < -1.0f;
    }
    EXPECT_TRUE(backing);
    EXPECT_LT(car.wheels[0]->Rpm(), 0.0f);
}

TEST_F(WheelColliderTest, LeavesAndRejoinsTheWorldWithItsBody) {
    Car car = SettledCar();
    SceneObject& root = car.body->GetObject();
    root.SetActive(false);
    StepPhysics();
    EXPECT_EQ(PhysicsWorld::Get().ActingVehicles(), 0);

    // Moved while out of the world; the check on x below shows that the body comes back at the new
    // place and not where it left.
    root.GetTransform().SetPosition({20, 1.0f, 0});
    root.SetActive(true);
    StepPhysics(100);
    EXPECT_EQ(PhysicsWorld::Get().ActingVehicles(), 1);
    EXPECT_NEAR(car.Position().x, 20.0f, 0.01f);
    EXPECT_TRUE(car.wheels[0]->IsGrounded());

    // A wheel alone switched off makes the body a three-wheeler, not a stale vehicle.
    car.wheels[3]->SetEnabled(false);
    StepPhysics();
    EXPECT_EQ(PhysicsWorld::Get().ActingVehicles(), 1);
    SceneObject::Destroy(root);
    StepPhysics();
    EXPECT_EQ(PhysicsWorld::Get().ActingVehicles(), 0);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
