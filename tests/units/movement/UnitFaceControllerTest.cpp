/*
 * Turns a unit by the facing controller and reads the resulting directions after a number of fixed
 * frames. The first fixture builds a complete walking unit, because the move input is one of the
 * sources of facing, next to a forced direction, a look point and a look target. The second
 * fixture has no body or input, only a child rig with an animator, and checks how the controller
 * takes over the aim target and blends the aim weight. Expected angles and weights follow from
 * frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Quaternion.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/movement/UnitFaceController.h"
#include "units/movement/UnitMoveController.h"

namespace Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using MainProject::UnitPart::BaseUnitInputProvider;
using MainProject::UnitPart::UnitFaceController;
using MainProject::UnitPart::UnitMoveController;

constexpr float TOLERANCE = 1e-3f;
constexpr double FRAME = 1.0 / 60.0;  // 6 degrees of turn at the default rate
/// Enough frames for any half turn at the default rate.
constexpr int SETTLE_FRAMES = 40;

class UnitFaceControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        unit = &Make("Unit");
        // The input, shape and body are added before the two controllers, so they are already on
        // the object when those wake.
        input = &unit->AddComponent<BaseUnitInputProvider>();
        unit->AddComponent<Engine::CapsuleCollider>().Center = {0, 1, 0};
        body = &unit->AddComponent<Engine::Rigidbody>();
        // Without gravity and with physics rotation frozen, the unit neither falls in this
        // groundless world nor gets turned by anything but the controller.
        body->UseGravity = false;
        body->Constraints = Engine::RigidbodyConstraints::FreezeRotation;
        unit->AddComponent<UnitMoveController>();
        face = &unit->AddComponent<UnitFaceController>();
    }

    Engine::Transform& MakeTarget(Vector3 position) {
        Engine::SceneObject& target = Make("Target");
        target.GetTransform().SetPosition(position);
        return target.GetTransform();
    }

    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
        EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
        EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
    }

    Engine::SceneObject* unit = nullptr;
    BaseUnitInputProvider* input = nullptr;
    Engine::Rigidbody* body = nullptr;
    UnitFaceController* face = nullptr;
};

struct PriorityCase {
    std::string name;
    // Each flag sets one source, in order from strongest to weakest, so a row states which sources
    // compete.
    bool forced, lookPoint, lookTarget, moving;
    Vector3 expectedForward;
};

class UnitFaceControllerPriorityTest : public UnitFaceControllerTest,
                                       public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(UnitFaceControllerPriorityTest, FacesTheStrongestDirectionSet) {
    const PriorityCase& c = GetParam();
    // The start is turned by 30 degrees so that keeping the rotation can be told apart from being
    // reset to the world's forward axis.
    const Quaternion start = Quaternion::Euler(0, 30, 0);
    unit->GetTransform().SetRotation(start);
    if (c.forced) {
        face->SetForceForwardDirection({1, 0, 0});
    }
    if (c.lookPoint) {
        // The point is so far off that the walking unit's own shift does not matter: about one
        // unit of travel at a distance of 10000 changes the direction by some 0.0001, below the
        // tolerance.
        face->SetLookPoint({0, 0, -10000});
    }
    if (c.lookTarget) {
        face->SetLookTarget(&MakeTarget({-10000, 0, 0}));
    }
    if (c.moving) {
        input->SetCurrentMoveDirection(Vector3(-1, 0, -1).Normalized());
    }

    // At 6 degrees a frame, 40 frames cover 240 degrees, while the longest possible turn of 180
    // needs 30.
    Step(SETTLE_FRAMES, FRAME);

    ExpectNear(face->ForwardDirection(), c.expectedForward);
}

// Each row after the first drops the strongest source left, so the next one in rank must win. The
// last row has no source at all and expects the 30 degree start.
INSTANTIATE_TEST_SUITE_P(
    UnitFaceControllerSources, UnitFaceControllerPriorityTest,
    ::testing::Values(PriorityCase{"ForcedBeatsAll", true, true, true, true, {1, 0, 0}},
                      PriorityCase{"LookPointBeatsTarget", false, true, true, true, {0, 0, -1}},
                      PriorityCase{"LookTargetBeatsMove", false, false, true, true, {-1, 0, 0}},
                      PriorityCase{"MoveDirection", false, false, false, true,
                                   Vector3(-1, 0, -1).Normalized()},
                      PriorityCase{"NothingKeepsTheRotation", false, false, false, false,
                                   Quaternion::Euler(0, 30, 0) * Vector3::Forward()}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST_F(UnitFaceControllerTest, TurnsAtTheRateTimesItsFactors) {
    // The goal is 90 degrees away, so neither measured frame is cut short by reaching it.
    face->SetForceForwardDirection({1, 0, 0});
    Step(1, FRAME);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), face->ForwardDirection()), 6.0f, 0.01f);

    // Half the rate adds 3 degrees to the 6 already turned, which makes 9 in total from the start.
    face->RotationSpeedModifiers.SetValue(0.5f, unit);
    Step(1, FRAME);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), face->ForwardDirection()), 9.0f, 0.01f);
}

TEST_F(UnitFaceControllerTest, ALookAboveOrBelowTurnsOnlyAboutTheUpAxis) {
    // With its height left out, the direction (3, 10, 0) becomes (3, 0, 0), or (1, 0, 0) at unit
    // length. The up axis is checked too, since a tilt would show there.
    face->SetLookTarget(&MakeTarget({3, 10, 0}));
    Step(SETTLE_FRAMES, FRAME);
    ExpectNear(face->ForwardDirection(), {1, 0, 0});
    ExpectNear(face->GetTransform().Up(), {0, 1, 0});
}

TEST_F(UnitFaceControllerTest, ALookPointStraightAboveKeepsTheRotation) {
    const Quaternion start = Quaternion::Euler(0, 45, 0);
    unit->GetTransform().SetRotation(start);
    // Straight above the unit nothing is left once the height is dropped. A zero-length direction
    // gives no heading to turn to, so the present one has to stay.
    face->SetLookPoint({0, 10, 0});

    Step(5, FRAME);

    ExpectNear(face->ForwardDirection(), start * Vector3::Forward());
}

TEST_F(UnitFaceControllerTest, WalksSidewaysWhileFacingItsTarget) {
    face->SetLookTarget(&MakeTarget({0, 0, 10000}));  // far: walking does not shift it
    input->SetCurrentMoveDirection(Vector3(1, 0, 0));

    Step(SETTLE_FRAMES, FRAME);

    ExpectNear(face->ForwardDirection(), {0, 0, 1});
    // The move direction is taken in world space: facing +z does not turn the sideways push, and
    // the body still gains speed along +x.
    EXPECT_GT(body->Velocity().x, 0.5f);
}

TEST_F(UnitFaceControllerTest, ReleasingForcedFacingGoesBackToTheLookPoint) {
    face->SetForceForwardDirection({1, 0, 0});
    // The look point is set while the forced direction rules. It must be remembered, because
    // releasing the force is expected to bring it into effect without another call.
    face->SetLookPoint({0, 0, -5});
    Step(SETTLE_FRAMES, FRAME);
    ExpectNear(face->ForwardDirection(), {1, 0, 0});

    face->ReleaseForceForwardDirection();
    Step(SETTLE_FRAMES, FRAME);
    ExpectNear(face->ForwardDirection(), {0, 0, -1});

    // With the look point stopped and the target null, no source remains. The unit keeps its last
    // heading instead of going back to an earlier one.
    face->StopLookPoint();
    face->SetLookTarget(nullptr);
    Step(5, FRAME);
    ExpectNear(face->ForwardDirection(), {0, 0, -1});
}

TEST_F(UnitFaceControllerTest, DirectionsFollowTheTurnedTransform) {
    face->SetForceForwardDirection({-1, 0, 0});
    Step(SETTLE_FRAMES, FRAME);

    ExpectNear(face->ForwardDirection(), {-1, 0, 0});
    ExpectNear(face->BackDirection(), {1, 0, 0});
    // With y up and forward along -x, right is +z, the same relation that puts right on +x when
    // forward is +z.
    ExpectNear(face->RightDirection(), {0, 0, 1});
    ExpectNear(face->LeftDirection(), {0, 0, -1});
}

class UnitFaceControllerAimTest : public TestWorld {
protected:
    UnitFaceController& MakeUnit(Engine::Transform* existingTarget = nullptr) {
        unit = &Make("Unit");
        Engine::SceneObject& rig = Make("Rig", unit);
        solver = &rig.AddComponent<Engine::Animator>();
        // The solver is set up before the controller is added, since the controller takes it over
        // on waking. The weight of 0.7 is there so that a later zero proves a reset and not an
        // untouched default.
        solver->SetAimWeight(0.7f);
        solver->SetAimTarget(existingTarget);
        return unit->AddComponent<UnitFaceController>();
    }

    Engine::SceneObject* unit = nullptr;
    Engine::Animator* solver = nullptr;
};

TEST_F(UnitFaceControllerAimTest, WakingGivesTheSolverATargetAheadOfTheUnit) {
    MakeUnit();

    // No frame has run at this point, so the target must come from the controller's waking: a
    // child of the unit, one up and ten ahead.
    ASSERT_NE(solver->AimTarget(), nullptr);
    EXPECT_EQ(solver->AimTarget()->Parent(), &unit->GetTransform());
    const Vector3 local = solver->AimTarget()->LocalPosition();
    EXPECT_FLOAT_EQ(local.y, 1.0f);
    EXPECT_FLOAT_EQ(local.z, 10.0f);
    EXPECT_FLOAT_EQ(solver->AimWeight(), 0.0f);
}

TEST_F(UnitFaceControllerAimTest, AnExistingTargetMovesUnderTheUnit) {
    Engine::SceneObject& elsewhere = Make("Elsewhere");
    elsewhere.GetTransform().SetPosition({50, 0, 0});

    MakeUnit(&elsewhere.GetTransform());

    // The target given beforehand is kept and moved under the unit rather than replaced, and its
    // old place 50 units away is given up.
    EXPECT_EQ(solver->AimTarget(), &elsewhere.GetTransform());
    EXPECT_EQ(elsewhere.GetTransform().Parent(), &unit->GetTransform());
    EXPECT_FLOAT_EQ(elsewhere.GetTransform().LocalPosition().z, 10.0f);
}

TEST_F(UnitFaceControllerAimTest, AimBlendsInSlowlyOutQuicklyAndDropsWhenDisabled) {
    UnitFaceController& face = MakeUnit();
    face.EnableAimIK = true;

    // A quarter second brings the weight to 0.5, a rate of 2 per second. On the way out a tenth of
    // a second takes off 0.5, a rate of 5 per second.
    Step(15, 1.0 / 60.0);  // a quarter second
    EXPECT_NEAR(solver->AimWeight(), 0.5f, 1e-3f);
    Step(15, 1.0 / 60.0);
    EXPECT_NEAR(solver->AimWeight(), 1.0f, 1e-3f);

    face.EnableAimIK = false;
    Step(6, 1.0 / 60.0);  // a tenth of a second
    EXPECT_NEAR(solver->AimWeight(), 0.5f, 1e-3f);

    face.EnableAimIK = true;
    // Three frames lift the weight from 0.5 to about 0.6, so the drop to zero on disabling is at
    // once and not the end of a blend.
    Step(3, 1.0 / 60.0);
    face.SetEnabled(false);
    EXPECT_FALSE(face.EnableAimIK);
    EXPECT_FLOAT_EQ(solver->AimWeight(), 0.0f);
}

}  // namespace
}  // namespace Testing
