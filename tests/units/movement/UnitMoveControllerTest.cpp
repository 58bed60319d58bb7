#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/movement/UnitMoveController.h"

namespace Testing {
namespace {

using Engine::ForceMode;
using Engine::Vector3;
using MainProject::UnitPart::BaseUnitInputProvider;
using MainProject::UnitPart::SpeedData;
using MainProject::UnitPart::SpeedState;
using MainProject::UnitPart::UnitMovementState;
using MainProject::UnitPart::UnitMoveController;

constexpr float TOLERANCE = 1e-4f;
/// Feet this far above the ground are within the ground check but touch nothing, so no friction acts.
constexpr float HOVER = 0.1f;

struct TestUnit {
    Engine::SceneObject* object;
    BaseUnitInputProvider* input;
    Engine::CapsuleCollider* shape;
    Engine::Rigidbody* body;
    UnitMoveController* mover;
};

class UnitMoveControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
    }

    /// Frames of exactly one physics step each.
    void StepPhysics(int steps = 1) { Step(steps, Engine::Time::FIXED_STEP); }

    /// A unit with its feet at `feet`; without gravity unless asked, so only the locomotion moves it.
    TestUnit MakeUnit(Vector3 feet, bool gravity = false) {
        Engine::SceneObject& object = Make("Unit");
        object.GetTransform().SetPosition(feet);
        BaseUnitInputProvider& input = object.AddComponent<BaseUnitInputProvider>();
        Engine::CapsuleCollider& shape = object.AddComponent<Engine::CapsuleCollider>();
        shape.Center = {0, 1, 0};
        shape.Radius = 0.3f;
        Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
        body.UseGravity = gravity;
        body.Constraints = Engine::RigidbodyConstraints::FreezeRotation;
        UnitMoveController& mover = object.AddComponent<UnitMoveController>();
        return TestUnit{&object, &input, &shape, &body, &mover};
    }

    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
        EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
        EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
    }
};

TEST_F(UnitMoveControllerTest, HalfInputOnTheGroundGainsAtMostATenthOfTheSpeedPerStep) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.input->SetCurrentMoveDirection(Vector3(0.5f, 0, 0));

    std::vector<float> speeds;
    for (int i = 0; i < 7; ++i) {
        StepPhysics();
        speeds.push_back(unit.body->Velocity().x);
    }

    const std::vector<float> expected{0.15f, 0.30f, 0.45f, 0.60f, 0.75f, 0.75f, 0.75f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(speeds[i], expected[i], TOLERANCE) << "step " << i;
    }
    EXPECT_TRUE(unit.mover->IsOnGround());
    // Read at the start of the last step, before its push.
    EXPECT_NEAR(unit.mover->Velocity().x, 0.75f, TOLERANCE);
    ExpectNear(*unit.mover->MoveDirection(), {1, 0, 0});
}

TEST_F(UnitMoveControllerTest, InTheAirTheLimitShrinksByTheAirControlFactor) {
    TestUnit unit = MakeUnit({0, 5, 0});
    unit.input->SetCurrentMoveDirection(Vector3(0.5f, 0, 0));

    StepPhysics();
    EXPECT_NEAR(unit.body->Velocity().x, 0.03f, TOLERANCE);
    StepPhysics(4);
    EXPECT_NEAR(unit.body->Velocity().x, 0.15f, TOLERANCE);
    EXPECT_FALSE(unit.mover->IsOnGround());
}

TEST_F(UnitMoveControllerTest, WithoutInputItBrakesTowardRest) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.body->SetVelocity({1, 0, 0});

    StepPhysics();
    EXPECT_NEAR(unit.body->Velocity().x, 0.85f, TOLERANCE);
    StepPhysics(9);
    ExpectNear(unit.body->Velocity(), {0, 0, 0});
    EXPECT_FALSE(unit.mover->MoveDirection().has_value());
}

TEST_F(UnitMoveControllerTest, AnInputAtTheThresholdIsNoInputButStillSetsTheTarget) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.body->SetVelocity({1, 0, 0});
    unit.input->SetCurrentMoveDirection(Vector3(0.05f, 0, 0));

    StepPhysics(20);

    EXPECT_FALSE(unit.mover->MoveDirection().has_value());
    EXPECT_NEAR(unit.body->Velocity().x, 0.05f * 1.5f, TOLERANCE);
}

TEST_F(UnitMoveControllerTest, MoveDirectionIsTheInputMadeUnitLength) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.input->SetCurrentMoveDirection(Vector3(0.3f, 0, 0.4f));

    StepPhysics();

    ExpectNear(*unit.mover->MoveDirection(), {0.6f, 0, 0.8f});
}

TEST_F(UnitMoveControllerTest, HorizontalInputLeavesAFallAlone) {
    TestUnit unit = MakeUnit({0, 5, 0}, true);
    Engine::SceneObject& dropped = Make("Dropped");
    dropped.GetTransform().SetPosition({5, 5, 0});
    dropped.AddComponent<Engine::CapsuleCollider>().Center = {0, 1, 0};
    Engine::Rigidbody& free = dropped.AddComponent<Engine::Rigidbody>();
    unit.input->SetCurrentMoveDirection(Vector3(1, 0, 0));

    StepPhysics(10);

    EXPECT_NEAR(unit.body->Velocity().y, free.Velocity().y, TOLERANCE);
    EXPECT_LT(unit.body->Velocity().y, -1.0f);
}

TEST_F(UnitMoveControllerTest, LandingRaisesTheGroundChangeOnce) {
    TestUnit unit = MakeUnit({0, 1, 0}, true);
    ASSERT_FALSE(unit.mover->IsOnGround());
    std::vector<bool> changes;
    unit.mover->OnGroundChange().Subscribe(this, [&changes](bool onGround) { changes.push_back(onGround); });

    StepPhysics(60);

    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(unit.mover->IsOnGround());
}

TEST_F(UnitMoveControllerTest, TheGroundCheckSeesSolidShapesOnlyWithinReach) {
    const auto ledge = [this](const char* name, Vector3 top, bool trigger) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(top - Vector3(0, 0.1f, 0));
        Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();
        box.Size = {2, 0.2f, 2};
        box.IsTrigger = trigger;
    };
    ledge("Trigger", {0, 5, 0}, true);
    ledge("Solid", {10, 5, 0}, false);
    ledge("Low", {20, 4.75f, 0}, false);

    EXPECT_FALSE(MakeUnit({0, 5.1f, 0}).mover->IsOnGround());
    EXPECT_TRUE(MakeUnit({10, 5.15f, 0}).mover->IsOnGround());
    EXPECT_FALSE(MakeUnit({20, 5.0f, 0}).mover->IsOnGround());
}

TEST_F(UnitMoveControllerTest, RunStateAndSpeedFactorsSetTheSpeed) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    EXPECT_FLOAT_EQ(unit.mover->CurrentMoveSpeed(), 1.5f);
    unit.mover->SetSpeedState(SpeedState::Run);
    EXPECT_FLOAT_EQ(unit.mover->CurrentMoveSpeed(), 3.0f);
    unit.mover->SpeedModifiers().SetValue(0.5f, unit.object);
    EXPECT_FLOAT_EQ(unit.mover->CurrentMoveSpeed(), 1.5f);
    unit.mover->SetCurrentSpeedData(SpeedData{2, 8});
    EXPECT_FLOAT_EQ(unit.mover->CurrentMoveSpeed(), 4.0f);
}

struct ForceCase {
    ForceMode mode;
    float expectedGain;  // along x, for a force of 10 on a 2 kg body over a 0.02 s step
};

class UnitMoveControllerForceTest : public UnitMoveControllerTest,
                                    public ::testing::WithParamInterface<ForceCase> {};

TEST_P(UnitMoveControllerForceTest, ChangesTheVelocityAsTheModeSays) {
    TestUnit unit = MakeUnit({0, 5, 0});
    unit.body->Mass = 2;
    StepPhysics();  // the frame step is now 0.02 s
    unit.body->SetVelocity({1, 0, 0});

    unit.mover->AddForce({10, 0, 0}, GetParam().mode);

    ExpectNear(unit.body->Velocity(), {1 + GetParam().expectedGain, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(UnitMoveControllerModes, UnitMoveControllerForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f}, ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{static_cast<ForceMode>(3), 0.0f}));

TEST_F(UnitMoveControllerTest, KinematicStateStopsTheBodyAndTriggerStateSwitchesTheShape) {
    TestUnit unit = MakeUnit({0, 5, 0});
    unit.body->SetVelocity({2, 0, 0});

    unit.mover->SetKinematicState(true);
    unit.mover->SetTriggerState(true);
    EXPECT_TRUE(unit.body->IsKinematic);
    EXPECT_TRUE(unit.shape->IsTrigger);
    unit.mover->SetKinematicState(false);
    ExpectNear(unit.body->Velocity(), {0, 0, 0});
    EXPECT_FALSE(unit.body->IsKinematic);
}

TEST_F(UnitMoveControllerTest, ReturnToThePoolRestoresTheDefaults) {
    TestUnit unit = MakeUnit({0, 5, 0});
    unit.mover->SetMovementState(UnitMovementState::Climbing);
    unit.mover->SetSpeedState(SpeedState::Run);
    unit.mover->SetCurrentSpeedData(SpeedData{5, 9});
    unit.mover->SpeedModifiers().SetValue(0.25f, unit.object);
    unit.mover->SetTriggerState(true);
    unit.mover->SetKinematicState(true);

    unit.mover->ResetInObjectsPool();

    EXPECT_EQ(unit.mover->MovementState(), UnitMovementState::Default);
    EXPECT_EQ(unit.mover->SpeedState(), SpeedState::Normal);
    EXPECT_FLOAT_EQ(unit.mover->CurrentSpeedData().NormalSpeed, 1.5f);
    EXPECT_FLOAT_EQ(unit.mover->CurrentSpeedData().RunSpeed, 3.0f);
    EXPECT_FLOAT_EQ(unit.mover->SpeedModifiers().Value(), 1.0f);
    EXPECT_FALSE(unit.body->IsKinematic);
    EXPECT_FALSE(unit.shape->IsTrigger);
}

TEST_F(UnitMoveControllerTest, DisablingForgetsTheStepAndCountsAsGroundedSilently) {
    TestUnit unit = MakeUnit({0, 5, 0});
    unit.input->SetCurrentMoveDirection(Vector3(1, 0, 0));
    StepPhysics(2);
    ASSERT_FALSE(unit.mover->IsOnGround());
    int changes = 0;
    unit.mover->OnGroundChange().Subscribe(this, [&changes](bool) { ++changes; });

    unit.mover->SetEnabled(false);

    EXPECT_FALSE(unit.mover->MoveDirection().has_value());
    ExpectNear(unit.mover->Velocity(), {0, 0, 0});
    EXPECT_TRUE(unit.mover->IsOnGround());
    EXPECT_EQ(changes, 0);
}

TEST_F(UnitMoveControllerTest, WithStopWithoutInputOffInputLeavesTheBodyAloneButNoInputBrakes) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    Engine::ReadContext context("units/Test");
    Engine::ReadFields(*unit.mover, Engine::Json::parse(R"({"stopWithoutInput": false})"), context);
    unit.body->SetVelocity({1, 0, 0});
    unit.input->SetCurrentMoveDirection(Vector3(0, 0, 1));

    StepPhysics(3);
    ExpectNear(unit.body->Velocity(), {1, 0, 0});
    ExpectNear(*unit.mover->MoveDirection(), {0, 0, 1});

    unit.input->Reset();
    StepPhysics();
    EXPECT_NEAR(unit.body->Velocity().x, 0.85f, TOLERANCE);
}

TEST_F(UnitMoveControllerTest, TheInputProviderClearsItsDirectionOnEnable) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.input->SetCurrentMoveDirection(Vector3(1, 0, 0));

    unit.input->SetEnabled(false);
    unit.input->SetEnabled(true);

    EXPECT_FALSE(unit.input->CurrentMoveDirection().has_value());
}

}  // namespace
}  // namespace Testing
