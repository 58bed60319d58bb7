/*
 * Hangs small bodies from hinge, fixed, spring and character joints, steps the simulation, and
 * compares where they end up with plain mechanics. Constraints() reads the number of constraints
 * in the physics world, which shows whether a joint is in force there and not just present as a
 * component. A BreakLog on the joint's object records break messages. The loops clear away bodies
 * and step once more between cases, because destroys take effect at the end of the frame and
 * leftovers would spoil the next count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/joints/CharacterJoint.h"
#include "platform/physics/joints/FixedJoint.h"
#include "platform/physics/joints/HingeJoint.h"
#include "platform/physics/joints/SpringJoint.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

/// Every joint break its object hears.
class BreakLog : public Component {
public:
    // A list rather than a flag, so a second message for the same break would show.
    std::vector<float> breaks;
    void OnJointBreak(float breakForce) override { breaks.push_back(breakForce); }
};

class JointsTest : public Testing::TestWorld {
protected:
    /// Frames of exactly one physics step each.
    void StepPhysics(int steps = 1) { Step(steps, Time::FIXED_STEP); }

    // Counts the whole world, so a test must know of every joint alive in it.
    static int Constraints() { return PhysicsWorld::Get().Dynamics().getNumConstraints(); }

    /// A small ball of 1 kg at `position`.
    Rigidbody& Ball(const std::string& name, Vector3 position, SceneObject* parent = nullptr) {
        // The mass is not set here; the body's default is the 1 kg that the force values below
        // build on.
        SceneObject& object = Make(name, parent);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().Radius = 0.1f;
        return object.AddComponent<Rigidbody>();
    }
};

TEST_F(JointsTest, HingePendulumTurnsAboutItsAxisAndStopsAtTheLimit) {
    struct Case {
        bool useLimits;
        float lowestAngle;  // degrees the swing must reach (limited: must not pass by more than 3)
    };
    for (const Case& test : {Case{true, -45.0f}, Case{false, -85.0f}}) {
        SCOPED_TRACE(test.useLimits ? "limited" : "free");
        // Held out level at 1 m from a world hinge about z, the ball swings down (negative turn about z);
        // the limits are lopsided so that a limit read the wrong way round shows.
        Rigidbody& ball = Ball("Bob", {1, 5, 0});
        HingeJoint& hinge = ball.GetObject().AddComponent<HingeJoint>();
        // The anchor is in the ball's own space: from (1, 5, 0) it lands on (0, 5, 0), the fixed
        // point the ball circles. With no connected body the hinge holds to the world.
        hinge.Anchor = {-1, 0, 0};
        hinge.Axis = {0, 0, 1};
        hinge.UseLimits = test.useLimits;
        hinge.Limits = {-45, 10};

        float lowest = 0;
        for (int i = 0; i < 150; ++i) {
            StepPhysics();
            // Keeps the lowest angle of the whole run, since the free ball swings back up and its
            // last angle says little.
            lowest = std::min(lowest, hinge.Angle());
            const Vector3 at = ball.GetTransform().Position();
            // Checked after every step: the ball stays 1 m from the hinge, stays in the plane z =
            // 0 and turns about z alone, so a joint that gives way for a moment is caught too.
            ASSERT_NEAR(Vector3::Distance(at, {0, 5, 0}), 1.0f, 0.02f);
            ASSERT_NEAR(at.z, 0.0f, 1e-3f);
            ASSERT_GT(Vector3::Dot(ball.GetTransform().Forward(), {0, 0, 1}), 0.999f);
        }
        if (test.useLimits) {
            // The solver may overshoot the limit a little; 3 degrees is the slack granted.
            EXPECT_GT(lowest, test.lowestAngle - 3.0f);
            // Resting against the limit: where a -45° turn puts it.
            EXPECT_NEAR(hinge.Angle(), -45.0f, 3.0f);
            // The cosine of 45 degrees is 0.707, which gives the ball's x and its drop below the
            // hinge at 5.
            EXPECT_NEAR(ball.GetTransform().Position().x, 0.707f, 0.05f);
            EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f - 0.707f, 0.05f);
        } else {
            // Swinging freely from level, the ball passes the bottom at -90, so -85 is well within
            // reach.
            EXPECT_LT(lowest, test.lowestAngle);
        }
        SceneObject::Destroy(ball.GetObject());
        StepPhysics();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(JointsTest, OverloadBreaksOnceNotifiesTheObjectAndLeavesNoConstraint) {
    // A 2 m beam of 1 kg welded by one end to a world point: the weld carries about 9.81 N and 9.81 N m.
    struct Case {
        // The load of 9.81 lies between the two limits tried, 5 and 20, for force and torque
        // alike. Each case limits one of them and leaves the other unbreakable, so it is clear
        // which limit acted.
        float breakForce;
        float breakTorque;
        bool breaks;
    };
    const Case cases[] = {
        {5.0f, Joint::UNBREAKABLE, true},
        {20.0f, Joint::UNBREAKABLE, false},
        {Joint::UNBREAKABLE, 5.0f, true},
        {Joint::UNBREAKABLE, 20.0f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("force " + std::to_string(test.breakForce) + ", torque " +
                     std::to_string(test.breakTorque));
        SceneObject& beam = Make("Beam");
        beam.GetTransform().SetPosition({1, 5, 0});
        beam.AddComponent<BoxCollider>().Size = {2, 0.1f, 0.1f};
        Rigidbody& weight = beam.AddComponent<Rigidbody>();
        BreakLog& log = weight.GetObject().AddComponent<BreakLog>();
        FixedJoint& weld = weight.GetObject().AddComponent<FixedJoint>();
        // The weld sits at the beam's left end, 1 m from its centre, and that lever arm turns a
        // weight of 9.81 N into a torque of 9.81 N m.
        weld.Anchor = {-1, 0, 0};
        weld.BreakForce = test.breakForce;
        weld.BreakTorque = test.breakTorque;

        StepPhysics(50);
        if (test.breaks) {
            // One message, carrying the joint's BreakForce setting rather than the load measured.
            // When the torque limit gives way the value is therefore UNBREAKABLE.
            EXPECT_EQ(log.breaks, std::vector<float>{test.breakForce});
            // A broken joint removes its own component, so the reference weld must not be used in
            // this branch.
            EXPECT_EQ(weight.GetComponent<FixedJoint>(), nullptr);
            EXPECT_EQ(Constraints(), 0);
            EXPECT_LT(weight.GetTransform().Position().y, 4.0f);
        } else {
            EXPECT_TRUE(log.breaks.empty());
            // Asserted, not just expected, because the lines below read from weld.
            ASSERT_EQ(weight.GetComponent<FixedJoint>(), &weld);
            EXPECT_EQ(Constraints(), 1);
            EXPECT_NEAR(weight.GetTransform().Position().y, 5.0f, 0.02f);
            // Positive values: the weld pushes up against gravity, and turns about +z against a
            // weight that pulls the beam towards -z.
            EXPECT_NEAR(weld.CurrentForce().y, 9.81f, 0.3f);
            EXPECT_NEAR(weld.CurrentTorque().z, 9.81f, 0.3f);
        }
        SceneObject::Destroy(weight.GetObject());
        StepPhysics();
        EXPECT_EQ(Constraints(), 0);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(JointsTest, SpringHangsAtItsStretchAndBreaksPastItsPull) {
    // The same weight is hung twice. With a limit of 5 N the spring gives way at a stretch of 0.05
    // m, before the 0.0981 m at which it could carry the weight.
    for (const float breakForce : {Joint::UNBREAKABLE, 5.0f}) {
        SCOPED_TRACE("break force " + std::to_string(breakForce));
        // 1 kg on a 100 N/m spring to a world point: it settles 9.81 / 100 m below the point.
        Rigidbody& weight = Ball("Weight", {0, 5, 0});
        BreakLog& log = weight.GetObject().AddComponent<BreakLog>();
        SpringJoint& spring = weight.GetObject().AddComponent<SpringJoint>();
        spring.Spring = 100;
        // Damping lets the bounce die out within the 150 steps, so the resting height can be read.
        spring.Damper = 5;
        spring.Tolerance = 0;
        spring.BreakForce = breakForce;

        StepPhysics(150);
        if (breakForce == Joint::UNBREAKABLE) {
            EXPECT_TRUE(log.breaks.empty());
            EXPECT_NEAR(weight.GetTransform().Position().y, 5.0f - 0.0981f, 0.005f);
            // At rest the spring's upward pull equals the weight of 1 kg.
            EXPECT_NEAR(spring.CurrentForce().y, 9.81f, 0.2f);
        } else {
            EXPECT_EQ(log.breaks, std::vector<float>{breakForce});
            EXPECT_EQ(weight.GetComponent<SpringJoint>(), nullptr);
            // Started at 5, the weight can only be below 0 if nothing holds it any more.
            EXPECT_LT(weight.GetTransform().Position().y, 0.0f);
        }
        SceneObject::Destroy(weight.GetObject());
        StepPhysics();
    }
    EXPECT_EQ(Constraints(), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(JointsTest, EndingEitherSideTakesTheConstraintOutAndUndoingBringsItBack) {
    struct Case {
        std::string name;
        // Receives the joint and the body at its far end; the joint's own body is reached through
        // the joint.
        std::function<void(HingeJoint&, Rigidbody& connected)> end;
        std::function<void(HingeJoint&, Rigidbody& connected)> undo;  // empty: for good
    };
    const std::vector<Case> cases = {
        {"joint disabled", [](HingeJoint& j, Rigidbody&) { j.SetEnabled(false); },
         [](HingeJoint& j, Rigidbody&) { j.SetEnabled(true); }},
        {"own body disabled",
         [](HingeJoint& j, Rigidbody&) { j.GetComponent<Rigidbody>()->SetEnabled(false); },
         [](HingeJoint& j, Rigidbody&) { j.GetComponent<Rigidbody>()->SetEnabled(true); }},
        {"connected object switched off", [](HingeJoint&, Rigidbody& c) { c.GetObject().SetActive(false); },
         [](HingeJoint&, Rigidbody& c) { c.GetObject().SetActive(true); }},
        {"joint destroyed", [](HingeJoint& j, Rigidbody&) { SceneObject::Destroy(j); }, {}},
        {"joint object destroyed",
         [](HingeJoint& j, Rigidbody&) { SceneObject::Destroy(j.GetObject()); },
         {}},
        {"connected body destroyed", [](HingeJoint&, Rigidbody& c) { SceneObject::Destroy(c); }, {}},
        {"connected object destroyed",
         [](HingeJoint&, Rigidbody& c) { SceneObject::Destroy(c.GetObject()); },
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Rigidbody& frame = Ball("Frame", {0, 5, 0});
        // Kinematic, so the frame stays in place without support and carries the door.
        frame.IsKinematic = true;
        Rigidbody& door = Ball("Door", {1, 5, 0});
        HingeJoint& hinge = door.GetObject().AddComponent<HingeJoint>();
        hinge.ConnectedBody = &frame;
        // Puts the hinge at the frame's centre, 1 m from the door. Its axis is vertical, so
        // gravity cannot swing the door: the height stays 5 while the hinge holds and drops once
        // it does not.
        hinge.Anchor = {-1, 0, 0};
        hinge.Axis = {0, 1, 0};
        StepPhysics();
        ASSERT_EQ(Constraints(), 1);
        ASSERT_TRUE(hinge.IsWorking());

        // Some cases destroy the door's object. The Ref yields null then, where a plain reference
        // would dangle.
        const Ref<Rigidbody> doorRef(&door);
        test.end(hinge, frame);
        // Switches act inside the call, destroys at the end of the frame: no step may see a body gone.
        if (test.undo) {
            EXPECT_EQ(Constraints(), 0);
        }
        StepPhysics();
        EXPECT_EQ(Constraints(), 0);
        StepPhysics();
        if (test.undo) {
            // The hinge is touched again only in cases with an undo, since in the others it may no
            // longer exist.
            EXPECT_FALSE(hinge.IsWorking());
            test.undo(hinge, frame);
            // Long enough for a door without its hinge to fall visibly below 5.
            StepPhysics(20);
            EXPECT_EQ(Constraints(), 1);
            // Still hung from the frame: it has not fallen.
            EXPECT_NEAR(door.GetTransform().Position().y, 5.0f, 0.02f);
        } else if (Rigidbody* left = doorRef.Get()) {
            // Nothing holds it any more.
            EXPECT_LT(left->GetTransform().Position().y, 5.0f);
        }
        // Looks the bodies up by name, because either may already be gone and the references
        // cannot be relied on.
        for (const char* name : {"Frame", "Door"}) {
            for (Rigidbody* body : Find::ObjectsOfType<Rigidbody>(true)) {
                if (body->GetObject().Name() == name) {
                    SceneObject::Destroy(body->GetObject());
                }
            }
        }
        StepPhysics();
        EXPECT_EQ(Constraints(), 0);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(JointsTest, PoolCycleKeepsTheJointsAndTheirRestPose) {
    // A two-link chain under one pooled root: a hinge to the world, a ball joint between the links.
    SceneObject& pooled = Make("Pooled");
    Rigidbody& upper = Ball("Upper", {0, 4, 0}, &pooled);
    Rigidbody& lower = Ball("Lower", {0, 3, 0}, &pooled);
    HingeJoint& hinge = upper.GetObject().AddComponent<HingeJoint>();
    // From (0, 4, 0) this anchor reaches (0, 5, 0), so the upper link hangs 1 m below a fixed
    // point. The ball joint's anchor, half a metre above the lower link, falls midway between the
    // two at y = 3.5.
    hinge.Anchor = {0, 1, 0};
    hinge.Axis = {0, 0, 1};
    CharacterJoint& ball = lower.GetObject().AddComponent<CharacterJoint>();
    ball.ConnectedBody = &upper;
    ball.Anchor = {0, 0.5f, 0};
    ball.Axis = {0, 1, 0};
    // Narrow limits of 5 degrees keep the chain almost straight, so a joint rebuilt with the wrong
    // rest pose would show as a bend.
    ball.LowTwistLimit = -5;
    ball.HighTwistLimit = 5;
    ball.Swing1Limit = 5;
    ball.Swing2Limit = 5;

    // Several rounds, so that a constraint lost or added twice, or a pose that drifts from cycle
    // to cycle, comes to light.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // A sideways push that makes the chain swing, so the joints are under load and the links
        // leave their first pose.
        lower.SetVelocity({2, 0, 0});
        StepPhysics(60);
        EXPECT_EQ(Constraints(), 2);
        // The links stay joined where they were joined, and the ball joint stays nearly straight.
        EXPECT_NEAR(Vector3::Distance(upper.GetTransform().Position(), {0, 5, 0}), 1.0f, 0.02f);
        EXPECT_NEAR(Vector3::Distance(upper.GetTransform().Position(), lower.GetTransform().Position()), 1.0f,
                    0.02f);
        // A dot product of 0.98 allows about 11 degrees between the links, which leaves room for
        // swing in two directions and some solver error.
        EXPECT_GT(Vector3::Dot(upper.GetTransform().Up(), lower.GetTransform().Up()), 0.98f);

        pooled.SetActive(false);
        // Both constraints must be gone as soon as the root is switched off, before any further
        // step.
        EXPECT_EQ(Constraints(), 0);
        StepPhysics();
        // The pool puts the parts back in their first pose before reuse.
        upper.GetTransform().SetPositionAndRotation({0, 4, 0}, Quaternion::Identity());
        lower.GetTransform().SetPositionAndRotation({0, 3, 0}, Quaternion::Identity());
        // Switched on only after the poses are restored, so the joints come back with the links
        // where they were first joined.
        pooled.SetActive(true);
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
