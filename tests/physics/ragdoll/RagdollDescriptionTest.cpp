/*
 * Two tests build ragdolls from description assets and step the physics world to see how the
 * bodies and joints behave. The first builds directly onto a bare skeleton and lets it fall on a
 * ground box. The second goes through a template whose builder component does its work at the
 * first activation, then switches the instance off and on several times. Component counts show
 * what was built, while the constraint count of the shared physics world shows which joints are
 * acting at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/joints/HingeJoint.h"
#include "platform/physics/joints/Joint.h"
#include "platform/physics/ragdoll/RagdollBuilder.h"
#include "platform/physics/ragdoll/RagdollDescription.h"
#include "support/ContentFolder.h"
#include "support/HumanoidSkeleton.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

constexpr int RAGDOLL_LAYER = 8;

/// Counts the bodies of its hierarchy in its own wake, as the ragdoll's own components do.
class BodyCounter : public Component {
public:
    // -1 means Awake has not run, which keeps "never woke" apart from "woke and found no bodies".
    int bodiesAtWake = -1;
    template <class V>
    void VisitFields(V&) {}
    void Awake() override {
        std::vector<Rigidbody*> bodies;
        GetObject().GetComponentsInChildren(bodies, true);
        bodiesAtWake = static_cast<int>(bodies.size());
    }
};
// The template below names this component as a string in its JSON, so a rename has to reach that
// text too.
TOWNHOLD_COMPONENT(BodyCounter);

class RagdollDescriptionTest : public Testing::TestWorld {
protected:
    // Each step lasts one fixed step, so step counts in the tests are counts of physics ticks.
    void StepPhysics(int steps = 1) { Step(steps, Time::FIXED_STEP); }
    // Counts the constraints of the whole dynamics world, not those under one root, so it matches
    // a ragdoll's joints only while nothing else in the scene has any.
    static int Constraints() { return PhysicsWorld::Get().Dynamics().getNumConstraints(); }

    template <class T>
    static std::vector<T*> All(SceneObject& root) {
        std::vector<T*> found;
        // With `true` the search also reaches objects that are switched off; the pool test relies
        // on this when it counts bodies before the first activation.
        root.GetComponentsInChildren(found, true);
        return found;
    }

    /// The humanoid skeleton the unit templates carry, feet at the root's origin.
    SceneObject& Skeleton(Vector3 position) {
        SceneObject& root = Make("Ragdoll");
        root.GetTransform().SetPosition(position);
        Testing::AddHumanoidSkeleton(root);
        return root;
    }
};

TEST_F(RagdollDescriptionTest, HumanoidBuildsItsBonesFallsAndSettlesWhole) {
    SceneObject& ground = Make("Ground");
    // Half of the 1-unit thickness below zero puts the top face at y = 0, the level the height
    // limits below are measured from.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().Size = {40, 1, 40};

    const auto* humanoid = AssetDatabase::Load<RagdollDescription>("units/ragdolls/Humanoid");
    ASSERT_NE(humanoid, nullptr);
    SceneObject& ragdoll = Skeleton({0, 0.3f, 0});
    const RagdollParts parts = humanoid->Build(ragdoll.GetTransform());

    // A tree of 11 bones needs 10 joints, one for each bone except the root. The collider counts
    // add up the same way: 1 sphere + 2 boxes + 8 capsules = 11, as many shapes as bodies.
    ASSERT_EQ(parts.Bodies.size(), 11u);
    EXPECT_EQ(parts.Joints.size(), 10u);
    EXPECT_EQ(All<Rigidbody>(ragdoll).size(), 11u);
    EXPECT_EQ(All<Joint>(ragdoll).size(), 10u);
    EXPECT_EQ(All<SphereCollider>(ragdoll).size(), 1u);
    EXPECT_EQ(All<BoxCollider>(ragdoll).size(), 2u);
    EXPECT_EQ(All<CapsuleCollider>(ragdoll).size(), 8u);
    for (Rigidbody* body : parts.Bodies) {
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetObject().Layer(), RAGDOLL_LAYER);
    }
    // Knocked over: the hips pushed, the head pulled back.
    Rigidbody& hips = *ragdoll.GetTransform().Find("Hips")->GetObject().GetComponent<Rigidbody>();
    hips.SetVelocity({0, 0, 1.5f});
    StepPhysics();
    // Ten constraints in the solver match the ten Joint components found on the bones.
    EXPECT_EQ(Constraints(), 10);

    // Checking after each step, not just at the end, catches a ragdoll that flies apart and comes
    // back. The ASSERTs stop at the first bad step, before one broken body floods the log.
    for (int i = 0; i < 300; ++i) {
        StepPhysics();
        for (Rigidbody* body : parts.Bodies) {
            const Vector3 at = body->GetTransform().Position();
            // NaN and infinity would fail the range checks as well; testing for them first reports
            // the step number at which the simulation broke down.
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << i;
            ASSERT_LT(std::abs(at.x), 3.0f) << body->GetObject().Name();
            ASSERT_LT(std::abs(at.z), 3.0f) << body->GetObject().Name();
            // The ground's top is at 0, so this leaves a tenth of a unit for sinking in while
            // still catching a bone that falls through.
            ASSERT_GT(at.y, -0.1f) << body->GetObject().Name();
            ASSERT_LT(at.y, 2.5f) << body->GetObject().Name();
        }
    }
    // Lying still on the ground with every bone still where its joint holds it.
    EXPECT_LT(hips.GetTransform().Position().y, 0.4f);
    for (Rigidbody* body : parts.Bodies) {
        EXPECT_LT(body->Velocity().Magnitude(), 0.3f) << body->GetObject().Name();
    }
    for (Joint* joint : parts.Joints) {
        const Transform& bone = joint->GetTransform();
        const Transform& parent = joint->ConnectedBody->GetTransform();
        // The two anchors are one point seen from two bones: Anchor is local to the jointed bone,
        // ConnectedAnchor to its parent. Brought into world space they should meet, so their
        // distance is how far the joint has been pulled apart.
        EXPECT_LT(Vector3::Distance(bone.TransformPoint(joint->Anchor),
                                    parent.TransformPoint(joint->ConnectedAnchor)),
                  0.05f)
            << bone.GetObject().Name();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RagdollDescriptionTest, TemplateAuthoredInDataBuildsOnFirstActivationAndSurvivesThePool) {
    Testing::ContentFolder content;
    // Tail has no object in the template below, so it yields the one expected error while Upper
    // and Lower are still built. Lower's entry gives the HingeJoint fetched later as `elbow`.
    content.Write("units/ragdolls/Pair", R"({
        "type": "RagdollDescription",
        "Bones": [
            {"Name": "Upper", "Mass": 2, "Shape": 1, "Size": [0.2, 0.4, 0.2], "Center": [0, -0.2, 0]},
            {"Name": "Lower", "Parent": "Upper", "Mass": 1, "Radius": 0.05, "Height": 0.4,
             "Center": [0, -0.2, 0], "Joint": 2, "Axis": [1, 0, 0], "MinAngle": -10, "MaxAngle": 10,
             "BreakForce": 500},
            {"Name": "Tail", "Parent": "Lower"}
        ]
    })");
    // A pair of bones built from the description, and a door hinged by hand beside it.
    content.Write("templates/PairRagdoll", R"({
        "type": "Template",
        "root": {
            "name": "PairRagdoll", "id": 1,
            "components": [
                {"type": "BodyCounter"},
                {"type": "RagdollBuilder", "Description": "units/ragdolls/Pair"}
            ],
            "children": [
                {"name": "Upper", "position": [0, 3, 0], "children": [
                    {"name": "Lower", "position": [0, -0.4, 0]}
                ]},
                {"name": "Frame", "id": 5, "position": [2, 3, 0],
                 "components": [{"type": "Rigidbody", "IsKinematic": true}]},
                {"name": "Door", "position": [2.5, 3, 0],
                 "components": [
                    {"type": "Rigidbody", "Mass": 5},
                    {"type": "BoxCollider", "Size": [0.8, 1, 0.05]},
                    {"type": "HingeJoint", "ConnectedBody": 5, "Anchor": [-0.5, 0, 0], "Axis": [0, 1, 0],
                     "UseLimits": true, "Limits": {"Min": -30, "Max": 60}, "BreakForce": 1000}
                 ]}
            ]
        }
    })");
    const auto* source = AssetDatabase::Load<Template>("templates/PairRagdoll");
    ASSERT_NE(source, nullptr);
    InstantiateParams params;
    params.inactive = true;
    SceneObject& ragdoll = Instantiate(*source, params);
    // Pooled instances stay bare until first switched on.
    EXPECT_EQ(All<Rigidbody>(ragdoll).size(), 2u);

    ragdoll.SetActive(true);
    const auto* builder = ragdoll.GetComponent<RagdollBuilder>();
    ASSERT_TRUE(builder->IsBuilt());
    // 4 = Frame, Door, Upper and Lower. The described bodies must therefore exist by the time
    // BodyCounter wakes, although it is listed before the builder.
    EXPECT_EQ(ragdoll.GetComponent<BodyCounter>()->bodiesAtWake, 4);
    // Must stop the test on failure, because the next line indexes the first error.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("no bone named 'Tail'"), std::string::npos) << Errors()[0];

    auto* door = ragdoll.GetTransform().Find("Door")->GetObject().GetComponent<HingeJoint>();
    ASSERT_NE(door, nullptr);
    // The id has to resolve to the Frame inside this instance, so the comparison is by pointer.
    EXPECT_EQ(door->ConnectedBody.Get(),
              ragdoll.GetTransform().Find("Frame")->GetObject().GetComponent<Rigidbody>());
    EXPECT_EQ(door->Limits.Max, 60.0f);
    EXPECT_EQ(door->BreakForce, 1000.0f);
    auto* elbow = ragdoll.GetTransform().Find("Upper/Lower")->GetObject().GetComponent<HingeJoint>();
    ASSERT_NE(elbow, nullptr);
    EXPECT_EQ(elbow->BreakForce, 500.0f);
    EXPECT_EQ(elbow->GetObject().Layer(), RAGDOLL_LAYER);

    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        StepPhysics(30);
        // The elbow and the door's hinge; a joint that broke or was added twice would change the
        // count.
        EXPECT_EQ(Constraints(), 2);
        EXPECT_TRUE(elbow->IsWorking());
        EXPECT_TRUE(door->IsWorking());
        ragdoll.SetActive(false);
        // Read with no step in between: switching off must take both constraints out of the world
        // at once.
        EXPECT_EQ(Constraints(), 0);
        StepPhysics();
        ragdoll.SetActive(true);
    }
    // Built once: the pool brought back the same bodies.
    EXPECT_EQ(All<Rigidbody>(ragdoll).size(), 4u);
    EXPECT_EQ(All<Joint>(ragdoll).size(), 2u);
    // Still the one error about Tail; a second build would have reported it again.
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
