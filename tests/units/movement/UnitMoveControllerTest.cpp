/*
 * Drives the locomotion controller one physics step at a time and compares the body's velocity
 * with values worked out by hand. A unit is built with its feet at a chosen height: just above the
 * ground, resting on a test shape or far up in the air, which decides whether the ground or the
 * air rules apply. The input provider feeds a direction, the controller turns it into a limited
 * change of velocity on each step, and the tests read the body, the ground state and the reported
 * move direction. Other tests cover the ground ray against direct physics queries, external
 * forces, and what disabling or returning to the pool resets.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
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
using MainProject::UnitPart::UnitMoveController;
using MainProject::UnitPart::UnitMovementState;

constexpr float TOLERANCE = 1e-4f;
/// Feet this far above the ground are within the ground check but touch nothing, so no friction acts.
constexpr float HOVER = 0.1f;

// Plain pointers to the unit's parts, which own nothing; they hold only as long as the object
// lives.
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
        // The box is one unit high, so a center at -0.5 puts its top at height zero, and feet
        // heights in the tests can be read as distances from the ground.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
    }

    /// Frames of exactly one physics step each.
    void StepPhysics(int steps = 1) { Step(steps, Engine::Time::FIXED_STEP); }

    /// A unit with its feet at `feet`; without gravity unless asked, so only the locomotion moves it.
    TestUnit MakeUnit(Vector3 feet, bool gravity = false) {
        Engine::SceneObject& object = Make("Unit");
        // The position is set before the controller is added, because some tests read the ground
        // state straight after this call, without a step in between.
        object.GetTransform().SetPosition(feet);
        BaseUnitInputProvider& input = object.AddComponent<BaseUnitInputProvider>();
        Engine::CapsuleCollider& shape = object.AddComponent<Engine::CapsuleCollider>();
        // The capsule's center is one unit above the object's origin, so the origin marks the
        // feet.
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
    // Half input asks for half of the 1.5 speed, 0.75. A step may add at most a tenth of the full
    // speed, 0.15, so five steps reach the goal and the last two must hold it without
    // overshooting.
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
    // The input is 0.5 long, but the reported direction has length one: the strength affects the
    // speed, not the direction.
    ExpectNear(*unit.mover->MoveDirection(), {1, 0, 0});
}

TEST_F(UnitMoveControllerTest, InTheAirTheLimitShrinksByTheAirControlFactor) {
    TestUnit unit = MakeUnit({0, 5, 0});
    unit.input->SetCurrentMoveDirection(Vector3(0.5f, 0, 0));

    StepPhysics();
    // The ground limit of 0.15 per step shrinks to 0.03, a factor of 0.2. Five steps then give
    // 0.15, what a single step gives on the ground.
    EXPECT_NEAR(unit.body->Velocity().x, 0.03f, TOLERANCE);
    StepPhysics(4);
    EXPECT_NEAR(unit.body->Velocity().x, 0.15f, TOLERANCE);
    EXPECT_FALSE(unit.mover->IsOnGround());
}

TEST_F(UnitMoveControllerTest, WithoutInputItBrakesTowardRest) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.body->SetVelocity({1, 0, 0});

    StepPhysics();
    // Braking has the same limit as gaining speed: 1 - 0.15 = 0.85. Six steps leave 0.1 and the
    // seventh takes only that much, so after ten the body rests instead of moving backward.
    EXPECT_NEAR(unit.body->Velocity().x, 0.85f, TOLERANCE);
    StepPhysics(9);
    ExpectNear(unit.body->Velocity(), {0, 0, 0});
    EXPECT_FALSE(unit.mover->MoveDirection().has_value());
}

TEST_F(UnitMoveControllerTest, AnInputAtTheThresholdIsNoInputButStillSetsTheTarget) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.body->SetVelocity({1, 0, 0});
    // An input of exactly 0.05 is too small to be reported as a move direction, yet the body
    // settles at 0.05 * 1.5 = 0.075 instead of at rest. Slowing from 1 takes seven steps at 0.15
    // each, so twenty are plenty.
    unit.input->SetCurrentMoveDirection(Vector3(0.05f, 0, 0));

    StepPhysics(20);

    EXPECT_FALSE(unit.mover->MoveDirection().has_value());
    EXPECT_NEAR(unit.body->Velocity().x, 0.05f * 1.5f, TOLERANCE);
}

TEST_F(UnitMoveControllerTest, MoveDirectionIsTheInputMadeUnitLength) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    // The input has length 0.5, so dividing by it gives 0.6 and 0.8.
    unit.input->SetCurrentMoveDirection(Vector3(0.3f, 0, 0.4f));

    StepPhysics();

    ExpectNear(*unit.mover->MoveDirection(), {0.6f, 0, 0.8f});
}

TEST_F(UnitMoveControllerTest, HorizontalInputLeavesAFallAlone) {
    TestUnit unit = MakeUnit({0, 5, 0}, true);
    Engine::SceneObject& dropped = Make("Dropped");
    dropped.GetTransform().SetPosition({5, 5, 0});
    dropped.AddComponent<Engine::CapsuleCollider>().Center = {0, 1, 0};
    // This body has no controller and serves as the reference: both fall for the same steps, so
    // any vertical push or brake from the locomotion would show as a difference.
    Engine::Rigidbody& free = dropped.AddComponent<Engine::Rigidbody>();
    unit.input->SetCurrentMoveDirection(Vector3(1, 0, 0));

    StepPhysics(10);

    EXPECT_NEAR(unit.body->Velocity().y, free.Velocity().y, TOLERANCE);
    // This rules out the case where the two speeds agree only because neither body is falling.
    EXPECT_LT(unit.body->Velocity().y, -1.0f);
}

TEST_F(UnitMoveControllerTest, LandingRaisesTheGroundChangeOnce) {
    TestUnit unit = MakeUnit({0, 1, 0}, true);
    // The ground state is already known before the first step. It must be false here, or landing
    // would not be a change and nothing would be raised.
    ASSERT_FALSE(unit.mover->IsOnGround());
    std::vector<bool> changes;
    unit.mover->OnGroundChange().Subscribe(this, [&changes](bool onGround) { changes.push_back(onGround); });

    StepPhysics(60);

    // Each event is recorded with its value, so a bounce or a repeated report would add entries
    // and fail the comparison.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(unit.mover->IsOnGround());
}

TEST_F(UnitMoveControllerTest, TheGroundCheckSeesSolidShapesOnlyWithinReach) {
    const auto ledge = [this](const char* name, Vector3 top, bool trigger) {
        Engine::SceneObject& object = Make(name);
        // The box is 0.2 thick, so its center lies 0.1 below the wanted top.
        object.GetTransform().SetPosition(top - Vector3(0, 0.1f, 0));
        Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();
        box.Size = {2, 0.2f, 2};
        box.IsTrigger = trigger;
    };
    ledge("Trigger", {0, 5, 0}, true);
    ledge("Solid", {10, 5, 0}, false);
    ledge("Low", {20, 4.75f, 0}, false);

    // The trigger is only 0.1 below the feet, well within reach, so it is left out for being a
    // trigger and not for its distance. The solid ledge counts at 0.15, and the low one is missed
    // at 0.25, past the reach of 0.2.
    EXPECT_FALSE(MakeUnit({0, 5.1f, 0}).mover->IsOnGround());
    EXPECT_TRUE(MakeUnit({10, 5.15f, 0}).mover->IsOnGround());
    EXPECT_FALSE(MakeUnit({20, 5.0f, 0}).mover->IsOnGround());
}

// The ground ray keeps the nearest counted hit inside Bullet; the reference is the all-hits query, whose
// first hit is the nearest. Each case stands on its own patch of the level.
TEST_F(UnitMoveControllerTest, TheGroundCheckGivesTheAnswerOfTheAllHitsQuery) {
    struct Case {
        const char* name;
        float feet;  // height of the feet above the patch's ground top
        std::function<void(Vector3 patch)> build;
        bool onGround;
    };
    // The parent, if given, is set when the object is made, and the position is assigned
    // afterwards, so the center is meant in world space for child shapes too.
    const auto box = [this](const char* name, Vector3 center, Vector3 size, bool trigger = false,
                            Engine::Transform* parent = nullptr) -> Engine::SceneObject& {
        Engine::SceneObject& object = Make(name, parent != nullptr ? &parent->GetObject() : nullptr);
        object.GetTransform().SetPosition(center);
        Engine::BoxCollider& shape = object.AddComponent<Engine::BoxCollider>();
        shape.Size = size;
        shape.IsTrigger = trigger;
        return object;
    };
    // Every patch but "slope" has a flat 4 x 4 ground with its top at the patch's height.
    const auto flat = [&box](Vector3 patch) { box("Ground", patch - Vector3(0, 0.5f, 0), {4, 1, 4}); };
    const std::vector<Case> cases = {
        {"flat", 0.0f, flat, true},
        {"slope", 0.05f,
         [&box](Vector3 patch) {
             Engine::SceneObject& ramp = box("Ramp", patch - Vector3(0, 0.5f, 0), {4, 1, 4});
             // Tilting the box by 20 degrees about its center lifts the surface under the feet:
             // 0.5 / cos 20 is about 0.532, so it lies some 0.03 above the patch height. Feet at
             // 0.05 are therefore just clear of the ramp.
             ramp.GetTransform().SetRotation(Engine::Quaternion::Euler({0, 0, 20}));
         },
         true},
        {"just on the edge", 0.0f,
         [&box](Vector3 patch) {
             // Half the width is 2, so the edge ends at -1.95 + 2 = 0.05, just beyond the point
             // under the feet.
             box("Ground", patch - Vector3(1.95f, 0.5f, 0), {4, 1, 4});
         },
         true},
        {"just past the edge", 0.0f,
         [&box](Vector3 patch) {
             // The edge now ends 0.05 short of the feet. The capsule's radius of 0.3 still reaches
             // over the box, but the check is a thin ray from the middle and finds nothing.
             box("Ground", patch - Vector3(2.05f, 0.5f, 0), {4, 1, 4});
         },
         false},
        {"0.15 above", 0.15f, flat, true},
        {"0.25 above", 0.25f, flat, false},
        {"over a trigger lying on the ground", 0.1f,
         [&](Vector3 patch) {
             flat(patch);
             // The zone fills the space from the ground up to the feet at 0.1. The ray has to pass
             // through it and still find the solid ground underneath.
             box("Zone", patch + Vector3(0, 0.05f, 0), {1, 0.1f, 1}, true);
         },
         true},
        {"over a trigger alone", 0.1f,
         [&box](Vector3 patch) {
             // The top of the zone is where the ground would be, 0.1 below the feet, and with
             // nothing solid around the answer must be no.
             box("Zone", patch + Vector3(0, -0.05f, 0), {1, 0.1f, 1}, true);
         },
         false},
        {"on another unit's head", 2.05f, [this](Vector3 patch) { MakeUnit(patch); }, true},
        {"over its own solid child shape", 0.5f,
         [](Vector3) {},  // the child is added below, once the unit exists
         true},
        {"over its own child trigger", 0.5f, [](Vector3) {}, false},
        // The ray starts outside the capsule, which lies across it below the feet: the capsule is hit.
        {"over its own capsule lying across the ray", 0.5f, [](Vector3) {}, true},
    };

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Patches are 20 apart and start at x = 100, while the shared ground ends at x = 20, so a
        // ray can only meet shapes of its own case.
        const Vector3 patch(100.0f + 20.0f * static_cast<float>(i), 0, 0);
        c.build(patch);
        TestUnit unit = MakeUnit(patch + Vector3(0, c.feet, 0));
        // The set-up is chosen by the case's name, so renaming a case changes what is tested. This
        // prefix also begins with "over its own" and must be tried before the shorter one.
        const bool acrossOwnCapsule = std::string(c.name).starts_with("over its own capsule");
        if (acrossOwnCapsule) {
            unit.shape->Direction = 0;
            // The capsule reaches from 0.15 below the feet to 0.05 above them, so it lies in the
            // path of the ray that starts higher up.
            unit.shape->Center = {0, -0.05f, 0};
            unit.shape->Radius = 0.1f;
            unit.shape->Height = 1.0f;
        } else if (std::string(c.name).starts_with("over its own")) {
            const bool trigger = std::string(c.name).ends_with("trigger");
            // The shape's top is 0.15 - 0.05 = 0.1 below the feet, within reach. Being a child of
            // the unit does not exempt it: a solid one counts as ground and a trigger does not.
            box("Foot", unit.object->GetTransform().Position() - Vector3(0, 0.15f, 0), {0.3f, 0.1f, 0.3f},
                trigger, &unit.object->GetTransform());
        }
        // A kinematic body is not pushed by contacts, so the feet stay at the case's height even
        // where shapes touch or overlap.
        unit.body->IsKinematic = true;
        // A shape changed in place reaches the physics at the next step, after that step's ground check.
        StepPhysics(2);

        // This rebuilds the controller's ray: the start is raised above the feet and the length
        // grows by the same amount, so the ray still ends 0.2 below them. A change to the
        // controller's reach has to be repeated here.
        const Vector3 from =
            unit.object->GetTransform().Position() + Vector3(0, UnitMoveController::GROUND_RAY_RAISE, 0);
        const float reach = 0.2f + UnitMoveController::GROUND_RAY_RAISE;
        std::array<Engine::RaycastHit, 8> all;
        const int count =
            Engine::Physics::RaycastAll(from, {0, -1, 0}, all.data(), 8, reach, Engine::Physics::ALL_LAYERS,
                                        Engine::QueryTriggerInteraction::Ignore);
        Engine::RaycastHit nearest;
        const bool hit =
            Engine::Physics::Raycast(from, {0, -1, 0}, nearest, reach, Engine::Physics::ALL_LAYERS,
                                     Engine::QueryTriggerInteraction::Ignore);
        EXPECT_EQ(unit.mover->IsOnGround(), c.onGround);
        // The nearest-hit query and the all-hits query must agree on whether there is ground at
        // all, whatever the controller answered.
        EXPECT_EQ(hit, count > 0);
        // Both results are needed before comparing, since without a hit neither the first array
        // entry nor the nearest hit holds a result.
        if (hit && count > 0) {
            EXPECT_EQ(nearest.Collider, all[0].Collider);
            EXPECT_NEAR(nearest.Distance, all[0].Distance, 1e-5f);
            // The case with the capsule laid across the ray is left out, because there the unit's
            // own capsule is the expected hit.
            if (!acrossOwnCapsule) {
                EXPECT_NE(nearest.Collider, unit.shape) << "never the unit's own capsule around the start";
            }
        }
    }
}

TEST_F(UnitMoveControllerTest, RunStateAndSpeedFactorsSetTheSpeed) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    EXPECT_FLOAT_EQ(unit.mover->CurrentMoveSpeed(), 1.5f);
    unit.mover->SetSpeedState(SpeedState::Run);
    EXPECT_FLOAT_EQ(unit.mover->CurrentMoveSpeed(), 3.0f);
    // The factor applies to whichever speed is in force: 3 * 0.5 = 1.5. It and the run state both
    // outlast new speed data, so {2, 8} gives 8 * 0.5 = 4.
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

    // No step follows before the velocity is read, so the force has to change it at once. The
    // starting speed of 1 shows that the gain is added and does not replace what was there.
    unit.mover->AddForce({10, 0, 0}, GetParam().mode);

    ExpectNear(unit.body->Velocity(), {1 + GetParam().expectedGain, 0, 0});
}

// For a force of 10: 10 * 0.02 / 2 = 0.1, then 10 / 2 = 5 without the time, 10 without time or
// mass, and 10 * 0.02 = 0.2 without the mass. The last row casts a bare 3 and expects no change at
// all.
INSTANTIATE_TEST_SUITE_P(UnitMoveControllerModes, UnitMoveControllerForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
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
    // Leaving the kinematic state must not bring back the old speed of 2: the velocity was dropped
    // on entering it.
    unit.mover->SetKinematicState(false);
    ExpectNear(unit.body->Velocity(), {0, 0, 0});
    EXPECT_FALSE(unit.body->IsKinematic);
}

TEST_F(UnitMoveControllerTest, ReturnToThePoolRestoresTheDefaults) {
    TestUnit unit = MakeUnit({0, 5, 0});
    // Each setting is moved away from its default first, so a value that the reset leaves out
    // would be caught below.
    unit.mover->SetMovementState(UnitMovementState::Climbing);
    unit.mover->SetSpeedState(SpeedState::Run);
    unit.mover->SetCurrentSpeedData(SpeedData{5, 9});
    unit.mover->SpeedModifiers().SetValue(0.25f, unit.object);
    unit.mover->SetTriggerState(true);
    unit.mover->SetKinematicState(true);

    unit.mover->ResetInObjectsPool();

    EXPECT_EQ(unit.mover->MovementState(), UnitMovementState::Default);
    EXPECT_EQ(unit.mover->SpeedState(), SpeedState::Normal);
    // The speeds 1.5 and 3 are the ones a new controller starts with, which also shows that the
    // data set at run time does not replace the defaults.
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
    // The unit has to be airborne here; otherwise counting as grounded after the disable would
    // prove nothing.
    ASSERT_FALSE(unit.mover->IsOnGround());
    int changes = 0;
    unit.mover->OnGroundChange().Subscribe(this, [&changes](bool) { ++changes; });

    unit.mover->SetEnabled(false);

    EXPECT_FALSE(unit.mover->MoveDirection().has_value());
    ExpectNear(unit.mover->Velocity(), {0, 0, 0});
    EXPECT_TRUE(unit.mover->IsOnGround());
    // The state went from airborne to grounded, which normally raises the event, but disabling
    // sets it without telling subscribers.
    EXPECT_EQ(changes, 0);
}

TEST_F(UnitMoveControllerTest, WithStopWithoutInputOffInputLeavesTheBodyAloneButNoInputBrakes) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    Engine::ReadContext context("units/Test");
    // The flag is set through the field reader, the way a template would supply it.
    Engine::ReadFields(*unit.mover, Engine::Json::parse(R"({"stopWithoutInput": false})"), context);
    unit.body->SetVelocity({1, 0, 0});
    unit.input->SetCurrentMoveDirection(Vector3(0, 0, 1));

    StepPhysics(3);
    // The input points along z and the body moves along x. With the flag off neither a push nor a
    // brake is applied, though the direction is still reported.
    ExpectNear(unit.body->Velocity(), {1, 0, 0});
    ExpectNear(*unit.mover->MoveDirection(), {0, 0, 1});

    // After the reset there is no input at all, which is a different case from a set one: the
    // brake acts again and takes the usual 0.15 off the speed.
    unit.input->Reset();
    StepPhysics();
    EXPECT_NEAR(unit.body->Velocity().x, 0.85f, TOLERANCE);
}

TEST_F(UnitMoveControllerTest, TheInputProviderClearsItsDirectionOnEnable) {
    TestUnit unit = MakeUnit({0, HOVER, 0});
    unit.input->SetCurrentMoveDirection(Vector3(1, 0, 0));

    // Nothing is stepped between the two calls, so the direction must be cleared by the switch
    // itself and not by an update.
    unit.input->SetEnabled(false);
    unit.input->SetEnabled(true);

    EXPECT_FALSE(unit.input->CurrentMoveDirection().has_value());
}

}  // namespace
}  // namespace Testing
