/*
 * Checks rigid bodies, scene queries, layer masks, contact messages and data loading on small
 * scenes built from scratch in each test. The shared fixture makes boxes and bodies and runs
 * frames of one fixed step, so a typical test places shapes, steps a known number of times, then
 * reads transforms, velocities or the events that ContactLog components wrote down. Query tests
 * mostly ask without stepping first, since shapes can be found as soon as they are placed.
 * Expected numbers follow from the sizes and positions in the test itself, so moving a shape
 * usually means working them out again.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ReadContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/contacts/Collision.h"
#include "platform/physics/layers/LayerMask.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

/// Writes every contact notification it hears, and can act inside a trigger enter.
class ContactLog : public Component {
public:
    // Enters and exits in the order they arrived, each with the name of the other object.
    std::vector<std::string> events;
    // Stays are counted, not listed, so that the event lists can be compared exactly however many
    // steps a contact lasts.
    int triggerStays = 0;
    int collisionStays = 0;
    Collision firstCollision;
    // Optional actions, run after the event is written down, so a handler that switches its own
    // object off still leaves that event in the log.
    std::function<void(ContactLog&)> onTriggerEnter;
    std::function<void(ContactLog&)> onTriggerExit;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("TriggerEnter:" + other.GetObject().Name());
        if (onTriggerEnter)
            onTriggerEnter(*this);
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider& other) override {
        events.push_back("TriggerExit:" + other.GetObject().Name());
        if (onTriggerExit)
            onTriggerExit(*this);
    }
    void OnCollisionEnter(const Collision& collision) override {
        // A null collider marks the copy as not yet filled; later impacts leave the first one in
        // place.
        if (firstCollision.Collider == nullptr)
            firstCollision = collision;
        events.push_back("CollisionEnter:" + collision.GetObject().Name());
    }
    void OnCollisionStay(const Collision&) override { ++collisionStays; }
    void OnCollisionExit(const Collision& collision) override {
        events.push_back("CollisionExit:" + collision.GetObject().Name());
    }
};

class PhysicsWorldTest : public Testing::TestWorld {
protected:
    /// Frames of exactly one physics step each.
    void StepPhysics(int steps = 1) { Step(steps, Time::FIXED_STEP); }

    // The position is in world space even under a parent, because the object gets its parent first
    // and SetPosition is called afterwards.
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1},
                     SceneObject* parent = nullptr) {
        SceneObject& object = Make(name, parent);
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.Size = size;
        return box;
    }
    // One unit high and centred on zero, so its top is at y 0.5 and a unit box at rest on it has
    // its centre at y 1.0, the height many tests expect. It has no Rigidbody and so never moves.
    BoxCollider& Ground() { return Box("Ground", {0, 0, 0}, {20, 1, 20}); }
    // Puts the body on the shape's own object. For a body on a parent object, add the Rigidbody by
    // hand as the first test does.
    Rigidbody& Body(Collider& shape, bool kinematic = false) {
        Rigidbody& body = shape.GetObject().AddComponent<Rigidbody>();
        body.IsKinematic = kinematic;
        return body;
    }
};

using PhysicsBodyTest = PhysicsWorldTest;

TEST_F(PhysicsBodyTest, BoxFallsRestsOnGroundAndReportsTheImpact) {
    ContactLog& groundLog = Ground().GetObject().AddComponent<ContactLog>();
    // The body's shape sits on a child: both the shape's object and the body's object hear the contact.
    SceneObject& crate = Make("Crate");
    crate.GetTransform().SetPosition({0, 3, 0});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    BoxCollider& shape = Box("CrateShape", {0, 3, 0}, {1, 1, 1}, &crate);
    ContactLog& crateLog = crate.AddComponent<ContactLog>();
    ContactLog& shapeLog = shape.GetObject().AddComponent<ContactLog>();

    // Still in the air: the crate has dropped more than a metre but its centre has not reached
    // 1.0, so nothing may have been reported.
    StepPhysics(25);
    EXPECT_LT(crate.GetTransform().Position().y, 2.0f);
    EXPECT_LT(body.Velocity().y, -3.0f);
    EXPECT_TRUE(crateLog.events.empty());

    StepPhysics(125);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.03f);
    EXPECT_LT(body.Velocity().Magnitude(), 0.05f);
    EXPECT_EQ(crateLog.events, std::vector<std::string>{"CollisionEnter:Ground"});
    EXPECT_EQ(shapeLog.events, std::vector<std::string>{"CollisionEnter:Ground"});
    // Stays must keep coming while the crate lies still, not just while it settles.
    EXPECT_GT(crateLog.collisionStays, 50);

    // Taken before the solver stopped the fall: about the speed after 1.5 m of free fall, pointing up
    // (the ground's velocity minus the crate's).
    const Collision& hit = crateLog.firstCollision;
    // The ground has no body, so Rigidbody is null and Root falls back to the transform of the
    // collider that was hit.
    EXPECT_EQ(hit.Rigidbody, nullptr);
    EXPECT_GT(hit.RelativeVelocity.y, 4.5f);
    ASSERT_GT(hit.ContactCount(), 0);
    // The normal points towards the object that hears the message: up for the crate here, down for
    // the ground below. The contact point lies on the ground's top face at 0.5.
    EXPECT_NEAR(hit.GetContact(0).Normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).Point.y, 0.5f, 0.05f);
    EXPECT_EQ(&hit.Root(), &hit.Collider->GetTransform());

    // The same impact from the other side. The shape that hit is CrateShape, but the body is on
    // its parent, so Transform and Root both give the crate, and the signs of velocity and normal
    // are reversed.
    const Collision& seenByGround = groundLog.firstCollision;
    ASSERT_EQ(seenByGround.Rigidbody, &body);
    EXPECT_EQ(seenByGround.Rigidbody->Mass, 1.0f);
    EXPECT_EQ(&seenByGround.Transform(), &crate.GetTransform());
    EXPECT_EQ(&seenByGround.Root(), &crate.GetTransform());
    EXPECT_LT(seenByGround.RelativeVelocity.y, -4.5f);
    EXPECT_NEAR(seenByGround.GetContact(0).Normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, KinematicSwitchZeroesVelocityAndHoldsThePose) {
    Rigidbody& body = Body(Box("Crate", {0, 10, 0}));
    StepPhysics(10);
    ASSERT_LT(body.Velocity().y, -1.0f);

    body.IsKinematic = true;
    // Read before any step: the switch itself clears the velocity.
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    const Vector3 held = body.GetTransform().Position();
    StepPhysics(10);
    EXPECT_EQ(body.GetTransform().Position(), held);

    body.IsKinematic = false;
    StepPhysics(1);
    // Exactly one step of gravity from rest. If the speed from before the switch had been kept,
    // the result would be far below this.
    EXPECT_NEAR(body.Velocity().y, -9.81f * Time::FIXED_STEP, 1e-3f);
}

TEST_F(PhysicsBodyTest, ABodyCarriedKinematicallyIsLetGoAtRest) {
    // A unit carried onto a seat: moved through its transform while kinematic, then dynamic again.
    Rigidbody& body = Body(Box("Sitter", {0, 5, 0}), true);
    for (int step = 1; step <= 5; ++step) {
        // Half a unit per step is a high speed if worked out from the poses, and none of it may be
        // left in the body once it is dynamic again.
        body.GetTransform().SetPosition({0.5f * static_cast<float>(step), 5, 0});
        StepPhysics(1);
    }
    body.IsKinematic = false;
    StepPhysics(1);
    // No sideways speed from the carrying, and downwards only the one step of gravity since
    // release.
    EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * Time::FIXED_STEP, 1e-3f);
}

TEST_F(PhysicsBodyTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody& body = Body(Box("Crate", {0, 10, 0}));
    // Without gravity the speed along x is the only motion, so the position after the jump can be
    // predicted exactly.
    body.UseGravity = false;
    body.SetVelocity({1, 0, 0});
    StepPhysics(5);
    body.GetTransform().SetPosition({-20, 5, 3});
    StepPhysics(1);
    // One step at speed 1 from the new place. The jump itself must not be turned into velocity,
    // which would show both here and in the speed checked below.
    EXPECT_NEAR(body.GetTransform().Position().x, -20.0f + Time::FIXED_STEP, 1e-4f);
    EXPECT_NEAR(body.GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

// Bodies are written to Bullet only when something changed; every change still reaches the next step.
TEST_F(PhysicsBodyTest, ChangesAfterTheFirstStepsStillReachTheSimulation) {
    // Each change is made to a body that has already been stepped three times, so that its first
    // write to Bullet is over. Twelve more steps follow, then check compares with the position
    // taken just before the change.
    struct Case {
        const char* name;
        std::function<void(Rigidbody& body, SceneObject& parent)> change;
        std::function<void(const Rigidbody& body, Vector3 before)> check;
    };
    const std::vector<Case> cases = {
        {"parent moved under a dynamic body",
         [](Rigidbody&, SceneObject& parent) {
             // Gravity is off and the body is at rest, so the whole shift of 5 has to come from
             // the parent.
             parent.GetTransform().SetPosition(parent.GetTransform().Position() + Vector3(5, 0, 0));
         },
         [](const Rigidbody& body, Vector3 before) { EXPECT_NEAR(body.Position().x - before.x, 5, 1e-3f); }},
        {"parent moved under a kinematic body",
         [](Rigidbody& body, SceneObject& parent) {
             // Two changes before one step: the switch to kinematic must not swallow the parent's
             // move.
             body.IsKinematic = true;
             parent.GetTransform().SetPosition(parent.GetTransform().Position() + Vector3(0, 0, 3));
         },
         [](const Rigidbody& body, Vector3 before) { EXPECT_NEAR(body.Position().z - before.z, 3, 1e-3f); }},
        {"gravity switched on", [](Rigidbody& body, SceneObject&) { body.UseGravity = true; },
         [](const Rigidbody& body, Vector3) { EXPECT_LT(body.Velocity().y, -1.0f); }},
        {"world gravity turned sideways",
         [](Rigidbody& body, SceneObject&) {
             body.UseGravity = true;
             Physics::SetGravity({9.81f, 0, 0});
         },
         [](const Rigidbody& body, Vector3) {
             EXPECT_GT(body.Velocity().x, 1.0f);
             // The old downward pull must be gone, not just joined by the new one.
             EXPECT_NEAR(body.Velocity().y, 0, 1e-3f);
             // Gravity belongs to the whole world, so it is put back here. Otherwise the next case
             // would have no downward pull and its frozen height would hold without being tested.
             Physics::SetGravity({0, -9.81f, 0});
         }},
        {"height frozen before gravity comes on",
         [](Rigidbody& body, SceneObject&) {
             // The constraint is set before gravity so that the body has no step in which it could
             // start to fall.
             body.Constraints = RigidbodyConstraints::FreezePositionY;
             body.UseGravity = true;
         },
         [](const Rigidbody& body, Vector3 before) { EXPECT_NEAR(body.Position().y, before.y, 1e-4f); }},
        {"drag raised",
         [](Rigidbody& body, SceneObject&) {
             // With gravity off nothing else slows the body: were the drag not taken over, the
             // speed would stay near 4.
             body.SetVelocity({4, 0, 0});
             body.Drag = 5;
         },
         [](const Rigidbody& body, Vector3) { EXPECT_LT(body.Velocity().x, 2.0f); }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bodies from earlier cases stay in the world, so each case gets its own place, 20 units
        // further along x.
        x += 20;
        SceneObject& parent = Make("Parent");
        parent.GetTransform().SetPosition({x, 10, 0});
        Rigidbody& body = Body(Box("Body", {x, 10, 0}, {1, 1, 1}, &parent));
        body.UseGravity = false;
        StepPhysics(3);
        const Vector3 before = body.Position();
        c.change(body, parent);
        StepPhysics(12);
        c.check(body, before);
    }
}

TEST_F(PhysicsBodyTest, ForceModesOnMassTwo) {
    struct Case {
        ForceMode mode;
        float velocityAfterOneStep;  // from a push of 10 along x
    };
    // Force is divided by mass and spread over the step, giving 5 times the step length. Impulse
    // is only divided by mass, giving 5. VelocityChange ignores both, giving 10. Acceleration
    // ignores mass but not time, giving 10 times the step length.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * Time::FIXED_STEP},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
        {ForceMode::Acceleration, 10.0f * Time::FIXED_STEP},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        // The crates stand at x 0, 5, 10 and 15, too far apart to meet in the single step. They
        // are made in the order of the cases, so both lists share an index.
        Rigidbody& body =
            Body(Box("Crate" + std::to_string(static_cast<int>(c.mode)), {bodies.size() * 5.0f, 0, 0}));
        body.Mass = 2;
        body.UseGravity = false;
        body.AddForce({10, 0, 0}, c.mode);
        bodies.push_back(&body);
    }
    StepPhysics(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i]->Velocity().x, cases[i].velocityAfterOneStep, 1e-4f)
            << "mode " << int(cases[i].mode);
        EXPECT_NEAR(bodies[i]->Velocity().y, 0.0f, 1e-6f);
    }
}

TEST_F(PhysicsBodyTest, TorqueTurnsAboutOwnAxesUpToTheAngularLimit) {
    Rigidbody& body = Body(Box("Wheel", {0, 0, 0}));
    body.UseGravity = false;
    // With no drag the turning speed after one step is still the full 1 that was put in.
    body.AngularDrag = 0;
    body.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    body.AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    StepPhysics(1);
    // The object's x axis points along world -z after the quarter turn about y.
    EXPECT_NEAR(body.AngularVelocity().z, -1.0f, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-3f);

    // The push is far over the limit, and the limit applies to the length of the whole vector: the
    // earlier -1 about z counts too, so the magnitude is checked instead of y alone.
    body.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    StepPhysics(1);
    EXPECT_NEAR(body.AngularVelocity().Magnitude(), Rigidbody::DEFAULT_MAX_ANGULAR_VELOCITY, 1e-3f);
}

using PhysicsQueryTest = PhysicsWorldTest;

TEST_F(PhysicsQueryTest, RaycastFirstAndAllHitsWithMasksAndTriggers) {
    // All shapes stand on the z axis, so one ray from the origin passes through each of them and
    // the results differ only by layer, trigger flag, distance and buffer size.
    Box("Near", {0, 0, 2});
    Box("Middle", {0, 0, 4}).GetObject().SetLayer(LayerMask::NameToLayer("Ragdoll"));
    Box("Trigger", {0, 0, 6}).IsTrigger = true;
    // Left out by the default mask and found only when a query asks for its layer.
    Box("Hidden", {0, 0, 8}).GetObject().SetLayer(Physics::IGNORE_RAYCAST_LAYER);
    // One body with two shapes on child objects: a hit per shape, each reporting the body's transform.
    SceneObject& bodyRoot = Make("BodyRoot");
    bodyRoot.GetTransform().SetPosition({0, 0, 11});
    bodyRoot.AddComponent<Rigidbody>().UseGravity = false;
    Box("PartA", {0, 0, 10}, {1, 1, 1}, &bodyRoot);
    Box("PartB", {0, 0, 12}, {1, 1, 1}, &bodyRoot);
    // Turns the first count hits into names, keeping their order, so that order is tested too.
    const auto names = [](const RaycastHit* hits, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(hits[i].Collider->GetObject().Name());
        return out;
    };

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetObject().Name(), "Near");
    // The box is centred at 2 and its near face is half a unit closer.
    EXPECT_NEAR(hit.Distance, 1.5f, 1e-3f);
    EXPECT_EQ(hit.Point, Vector3(0, 0, 1.5f));
    EXPECT_EQ(hit.Normal, Vector3(0, 0, -1));
    // The ray ends at 1.0, short of the face at 1.5. A miss also clears the hit, so the result of
    // the call before cannot be taken for a new one.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1.0f));
    EXPECT_EQ(hit.Collider, nullptr);

    std::array<RaycastHit, 8> hits;
    // Hits come sorted from near to far. Trigger is included by default, while Hidden is missing
    // because of its layer.
    int count = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits.data(), 8);
    EXPECT_EQ(names(hits.data(), count),
              (std::vector<std::string>{"Near", "Middle", "Trigger", "PartA", "PartB"}));
    EXPECT_EQ(hits[3].Transform(), &bodyRoot.GetTransform());
    EXPECT_EQ(hits[4].Transform(), &bodyRoot.GetTransform());
    // Near has no body, so the hit gives the transform of its collider.
    EXPECT_EQ(hits[0].Transform(), &hits[0].Collider->GetTransform());

    count = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits.data(), 8, 100, LayerMask::GetMask("Ragdoll"));
    EXPECT_EQ(names(hits.data(), count), std::vector<std::string>{"Middle"});
    // The full mask brings Hidden back and the last argument drops Trigger, so the count is five
    // again but with another member.
    count = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits.data(), 8, 100, Physics::ALL_LAYERS,
                                QueryTriggerInteraction::Ignore);
    EXPECT_EQ(names(hits.data(), count),
              (std::vector<std::string>{"Near", "Middle", "Hidden", "PartA", "PartB"}));
    // Five shapes qualify and two fit. The two kept must be the nearest, and the flag tells the
    // caller that there were more.
    const QueryCount cut = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits.data(), 2);
    EXPECT_EQ(names(hits.data(), cut), (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_TRUE(cut.Truncated);
    // Five hits in five slots: a full buffer alone does not count as truncated.
    EXPECT_FALSE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits.data(), 5).Truncated);

    // Changes the default for queries that don't say what to do with triggers, which takes the
    // five hits down to four.
    Physics::SetQueriesHitTriggers(false);
    count = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits.data(), 8);
    EXPECT_EQ(count, 4);
    // An explicit Collide wins over the default just set, so Trigger is back.
    count = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits.data(), 8, 100, Physics::DEFAULT_RAYCAST_LAYERS,
                                QueryTriggerInteraction::Collide);
    EXPECT_EQ(count, 5);

    // Switched-off shapes are not there; a ray starting inside a shape passes out of it.
    hits[0].Collider->GetObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetObject().Name(), "Middle");
    // The start is the centre of Middle, which is therefore not hit. Trigger is passed over
    // because the default is still off and Hidden because of its layer, so the first hit is PartA.
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetObject().Name(), "PartA");
}

TEST_F(PhysicsQueryTest, OverlapSphereFillsAtMostTheBuffer) {
    // No position is given, so all the balls lie on top of each other inside the query sphere.
    for (int i = 0; i < 20; ++i) {
        Make("Ball" + std::to_string(i)).AddComponent<SphereCollider>().Radius = 0.25f;
    }
    Box("Far", {10, 0, 0});
    BoxCollider& trigger = Box("Zone", {0, 0, 0}, {3, 3, 3});
    trigger.IsTrigger = true;

    Collider* marker = &trigger;
    // Two slots more than the query is told about. They hold a known pointer, so a write past slot
    // 15 would show.
    std::array<Collider*, 18> small{};
    small[16] = small[17] = marker;
    const QueryCount cut = Physics::OverlapSphere({0, 0, 0}, 1, small.data(), 16);
    EXPECT_EQ(cut.Count, 16);
    EXPECT_TRUE(cut.Truncated);
    EXPECT_EQ(small[16], marker);
    EXPECT_EQ(small[17], marker);

    std::array<Collider*, 32> large{};
    // Twenty balls and the zone make 21; Far is out of reach.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, large.data(), 32), 21);
    EXPECT_FALSE(Physics::OverlapSphere({0, 0, 0}, 1, large.data(), 21).Truncated)
        << "exactly full is not cut";
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, large.data(), 32, Physics::ALL_LAYERS,
                                     QueryTriggerInteraction::Ignore),
              20);
    // Far begins at x 9.5. A sphere at 9.6 with radius 0.2 overlaps it, while the one at 9.0 below
    // reaches only 9.2 and finds nothing.
    EXPECT_EQ(Physics::OverlapSphere({9.6f, 0, 0}, 0.2f, large.data(), 32), 1);
    EXPECT_EQ(large[0]->GetObject().Name(), "Far");
    EXPECT_EQ(Physics::OverlapSphere({9.0f, 0, 0}, 0.2f, large.data(), 32), 0);
}

TEST_F(PhysicsQueryTest, ClosestPointOnBoundsFollowsPoseScaleAndCenter) {
    BoxCollider& box = Box("Wide", {10, 0, 0});
    box.GetTransform().SetLocalScale({2, 1, 1});
    // Center is in local space and is scaled with the object: 0.5 times 2 moves the box by 1, from
    // 10 to 11. The half width doubles as well, from 0.5 to 1, so the box spans x 10 to 12.
    box.Center = {0.5f, 0, 0};
    EXPECT_EQ(box.Bounds().center, Vector3(11, 0, 0));
    EXPECT_EQ(box.Bounds().extents, Vector3(1, 0.5f, 0.5f));
    // Each axis is clamped on its own. Here x goes from 20 to 12; in the next line x stays at 11
    // while y goes from 5 to 0.5 and z from -3 to -0.5.
    EXPECT_EQ(box.ClosestPointOnBounds({20, 0, 0}), Vector3(12, 0, 0));
    EXPECT_EQ(box.ClosestPointOnBounds({11, 5, -3}), Vector3(11, 0.5f, -0.5f));
    // A point inside comes back unchanged, not moved to the surface.
    EXPECT_EQ(box.ClosestPointOnBounds({11.5f, 0.1f, 0}), Vector3(11.5f, 0.1f, 0));
}

TEST_F(PhysicsQueryTest, PenetrationOfTwoBoxesAtGivenPoses) {
    // The objects themselves are 100 units apart, so any overlap found below can come only from
    // the poses passed in.
    BoxCollider& a = Box("A", {50, 0, 0});
    BoxCollider& b = Box("B", {-50, 0, 0});
    Vector3 direction;
    float distance = 0;
    ASSERT_TRUE(Physics::ComputePenetration(a, {0.8f, 0, 0}, Quaternion::Identity(), b, {0, 0, 0},
                                            Quaternion::Identity(), direction, distance));
    // The direction is the way to move the first shape out of the second. The centres are 0.8
    // apart and the boxes one unit wide, which leaves 0.2 to go.
    EXPECT_LT(Vector3::Distance(direction, {1, 0, 0}), 1e-3f);
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
    // The shapes change places: b is now first and lies below a, so it has to move down, by 1
    // minus 0.7.
    ASSERT_TRUE(Physics::ComputePenetration(b, {0, 0, 0}, Quaternion::Identity(), a, {0, 0.7f, 0},
                                            Quaternion::Identity(), direction, distance));
    EXPECT_LT(Vector3::Distance(direction, {0, -1, 0}), 1e-3f);
    EXPECT_NEAR(distance, 0.3f, 1e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(a, {1.2f, 0, 0}, Quaternion::Identity(), b, {0, 0, 0},
                                             Quaternion::Identity(), direction, distance));
    // The call before left 0.3 here, so a miss must reset the distance.
    EXPECT_EQ(distance, 0.0f);
}

TEST_F(PhysicsQueryTest, MeshCollidersFromDataOrBuiltIn) {
    SceneObject& floor = Make("Floor");
    floor.GetTransform().SetLocalScale({2, 1, 2});
    // A built-in mesh chosen by name, used here because no vertices are given.
    floor.AddComponent<MeshCollider>().Mesh = "Plane";
    MeshCollider& ramp = Make("Ramp").AddComponent<MeshCollider>();
    ramp.Vertices = {{20, 0, 0}, {30, 0, 0}, {20, 10, 0}};
    // The second triangle uses index 7 although there are only three vertices. It is dropped with
    // an error and the first one still works.
    ramp.Indices = {0, 2, 1, 0, 1, 7};
    // An unknown mesh name gives an error and no shape.
    Make("Nothing").AddComponent<MeshCollider>().Mesh = "Teapot";

    RaycastHit hit;
    // The plane reaches 10 units from the centre at this scale, so a ray at x 9 and z -9 still
    // hits near the corner and the one at x 11 misses.
    ASSERT_TRUE(Physics::Raycast({9, 5, -9}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Collider->GetObject().Name(), "Floor");
    EXPECT_NEAR(hit.Distance, 5.0f, 1e-3f);
    EXPECT_EQ(hit.Normal, Vector3(0, 1, 0));
    EXPECT_FALSE(Physics::Raycast({11, 5, 0}, {0, -1, 0}, hit)) << "the plane is 20 units wide at this scale";
    // At x 21 and y 1 the ray goes through the good triangle, which lies in the plane z 0, five
    // units from the start.
    ASSERT_TRUE(Physics::Raycast({21, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider, &ramp);
    EXPECT_NEAR(hit.Distance, 5.0f, 1e-3f);
    // One error for each bad collider, the ramp's first. The queries must not report them again.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("bad triangles are left out"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[1].find("no built-in mesh named 'Teapot'"), std::string::npos) << Errors()[1];

    BoxCollider& crate = Box("Crate", {3, 2, 3});
    ContactLog& crateLog = crate.GetObject().AddComponent<ContactLog>();
    Body(crate);
    StepPhysics(100);
    // The plane has no thickness and lies at y 0, so the crate rests with its centre at 0.5, not
    // at 1.0 as on the box ground.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(crateLog.events, std::vector<std::string>{"CollisionEnter:Floor"});
}

TEST_F(PhysicsQueryTest, LayerTableComesFromTheProjectData) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Ragdoll"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Layer 0 gives bit 1 and layer 8 gives 256, together 257. The unknown name adds nothing.
    EXPECT_EQ(LayerMask::GetMask("Default", "Ragdoll", "NoSuchLayer"), 1 | (1 << 8));
    EXPECT_TRUE(
        Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("UI"), LayerMask::NameToLayer("Ragdoll")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, LayerMask::NameToLayer("Ragdoll")));
    // Looking up unknown names in code is silent, unlike reading them from data below.
    EXPECT_TRUE(Errors().empty());

    // Authored masks are numbers or lists of names.
    ReadContext context("masks");
    LayerMask mask;
    ASSERT_TRUE(LayerMask::ReadFrom(Json::parse(R"(["Default", "Ragdoll"])"), mask, context));
    EXPECT_EQ(mask.Value, 1 | (1 << 8));
    // A number is taken as the raw bits: -5 has every bit set except bit 2.
    ASSERT_TRUE(LayerMask::ReadFrom(Json(-5), mask, context));
    EXPECT_EQ(mask.Value, -5);
    // The unknown name is reported and left out while the known one still counts, so the mask is
    // bit 4 alone, 16. It also replaces the -5 from before instead of adding to it.
    LayerMask::ReadFrom(Json::parse(R"(["Water", "Lava"])"), mask, context);
    EXPECT_EQ(mask.Value, 1 << 4);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("unknown layer \"Lava\""), std::string::npos) << Errors()[0];
}

using PhysicsContactTest = PhysicsWorldTest;

TEST_F(PhysicsContactTest, TriggerUnderABodyFollowsItsBoneAndReportsToTheBody) {
    SceneObject& unit = Make("Unit");
    Rigidbody& body = unit.AddComponent<Rigidbody>();
    // The unit has no shape of its own and would otherwise fall away from the fence.
    body.IsKinematic = true;
    ContactLog& unitLog = unit.AddComponent<ContactLog>();
    SceneObject& hand = Make("Hand", &unit);
    BoxCollider& hitBox = Box("HitTrigger", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, &hand);
    hitBox.IsTrigger = true;
    ContactLog& targetLog = Box("Fence", {3, 0, 0}).GetObject().AddComponent<ContactLog>();
    StepPhysics(2);
    EXPECT_TRUE(targetLog.events.empty());

    // Only the bone moves, not the body. The trigger now spans x 2.35 to 2.85 and reaches into the
    // fence, which begins at 2.5.
    hand.GetTransform().SetLocalPosition({2.6f, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(hitBox.AttachedRigidbody(), &body);
    // The fence is told of the trigger shape by name, not of the unit that carries it, while the
    // unit hears of the fence through its body.
    EXPECT_EQ(targetLog.events, std::vector<std::string>{"TriggerEnter:HitTrigger"});
    EXPECT_EQ(unitLog.events, std::vector<std::string>{"TriggerEnter:Fence"});
}

TEST_F(PhysicsContactTest, IgnoredPairPassesThroughSilently) {
    BoxCollider& ground = Ground();
    ContactLog& groundLog = ground.GetObject().AddComponent<ContactLog>();
    BoxCollider& crate = Box("Crate", {0, 2, 0});
    Rigidbody& body = Body(crate);
    Physics::IgnoreCollision(crate, ground);
    // Asked with the arguments the other way round: the order of the pair does not matter.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground, crate));
    StepPhysics(50);
    EXPECT_LT(body.Position().y, -2.0f);
    EXPECT_TRUE(groundLog.events.empty());

    // Layers the project table keeps apart pass through each other too.
    ground.GetObject().SetLayer(LayerMask::NameToLayer("UI"));
    BoxCollider& limb = Box("Limb", {3, 2, 0});
    limb.GetObject().SetLayer(LayerMask::NameToLayer("Ragdoll"));
    Body(limb);
    StepPhysics(50);
    EXPECT_LT(limb.GetTransform().Position().y, -2.0f);
    EXPECT_TRUE(groundLog.events.empty());
    // Back to the default layer, so that the ignored pair alone decides whether crate and ground
    // meet next.
    ground.GetObject().SetLayer(0);

    Physics::IgnoreCollision(crate, ground, false);
    // A teleport keeps the velocity, so the crate arrives from 1.5 with all the speed of its long
    // fall, and must still be stopped by the ground and come to rest at 1.0.
    body.GetTransform().SetPosition({0, 1.5f, 0});
    StepPhysics(50);
    EXPECT_NEAR(body.Position().y, 1.0f, 0.05f);
    // One enter in the whole test, from the crate's landing after the pair was allowed again.
    EXPECT_EQ(groundLog.events, std::vector<std::string>{"CollisionEnter:Crate"});
}

// A trigger switched on, or a solid shape made a trigger, while it already overlaps a body.
TEST_F(PhysicsContactTest, ShapeSwitchedOnWhileOverlappingEntersAtTheNextStep) {
    BoxCollider& player = Box("Player", {0, 0, 0});
    Body(player, true);
    ContactLog& playerLog = player.GetObject().AddComponent<ContactLog>();
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.IsTrigger = true;
    ContactLog& zoneLog = zone.GetObject().AddComponent<ContactLog>();
    // Off before the first step, so the overlap has never been seen when the zone is switched on.
    zone.GetObject().SetActive(false);
    StepPhysics(3);
    EXPECT_TRUE(zoneLog.events.empty());

    zone.GetObject().SetActive(true);
    // Switching on sends nothing by itself; the pair is found by the next step.
    EXPECT_TRUE(zoneLog.events.empty());
    StepPhysics(1);
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"TriggerEnter:Player"});
    EXPECT_EQ(playerLog.events, std::vector<std::string>{"TriggerEnter:Zone"});
    StepPhysics(2);
    // The step that gave the enter does not count as a stay, so two further steps give two.
    EXPECT_EQ(zoneLog.triggerStays, 2);

    // Spans y 0 to 1 and so cuts into the player, which spans -0.5 to 0.5. Contacts are reported
    // even though neither of them can be pushed.
    BoxCollider& block = Box("Block", {0, 0.5f, 0});
    StepPhysics(1);
    EXPECT_EQ(playerLog.events.back(), "CollisionEnter:Block");
    block.IsTrigger = true;
    StepPhysics(1);
    // Making the block a trigger ends the solid contact and starts a trigger one within the same
    // step, with the exit first.
    EXPECT_EQ(playerLog.events, (std::vector<std::string>{"TriggerEnter:Zone", "CollisionEnter:Block",
                                                          "CollisionExit:Block", "TriggerEnter:Block"}));
}

/// Hears trigger enters only; its type says so.
class EnterOnly : public Component {
public:
    // Empty on purpose of the check below: that the handler is overridden is what counts, not what
    // it does.
    void OnTriggerEnter(Collider&) override {}
};
// The set of handlers is worked out from the type at compile time. ContactLog has to override all
// six for its line to hold, so a new kind of contact hook must be added there as well.
static_assert(Component::ContactHooksOf<EnterOnly>() == CONTACT_HOOK_TRIGGER_ENTER);
static_assert(Component::ContactHooksOf<ContactLog>() == CONTACT_HOOKS_ALL);
static_assert(Component::ContactHooksOf<BoxCollider>() == 0);

// Pairs are tracked whoever listens: a listener added mid-contact hears stays and then the exit, never
// an enter it missed; a listener taken away leaves its object deaf again.
TEST_F(PhysicsContactTest, ListenersAddedOrRemovedMidContactHearOnlyWhatFollows) {
    struct Case {
        const char* name;
        bool trigger;
        const char* exit;
    };
    const Case cases[] = {{"trigger", true, "TriggerExit:Walker"}, {"solid", false, "CollisionExit:Walker"}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 20;
        BoxCollider& zone = Box("Zone", {x, 0, 0}, {2, 2, 2});
        zone.IsTrigger = c.trigger;
        BoxCollider& walker = Box("Walker", {x, 0.5f, 0});
        // Kinematic, so the walker stays where it is put in the trigger case and in the solid one.
        Body(walker, true);
        StepPhysics(2);
        // The pair is already touching, but with no listener on the object there is no hook to
        // call.
        EXPECT_EQ(zone.GetObject().ContactHooks(), 0);

        ContactLog& late = zone.GetObject().AddComponent<ContactLog>();
        EXPECT_EQ(zone.GetObject().ContactHooks(), CONTACT_HOOKS_ALL);
        StepPhysics(2);
        EXPECT_TRUE(late.events.empty()) << "the pair entered before anyone listened";
        // One stay for each of the two steps since the listener was added.
        EXPECT_EQ(c.trigger ? late.triggerStays : late.collisionStays, 2);

        ContactLog& brief = walker.GetObject().AddComponent<ContactLog>();
        StepPhysics(1);
        EXPECT_EQ(c.trigger ? brief.triggerStays : brief.collisionStays, 1);
        // Only this listener goes; its object and shape stay in the contact, and the zone's log
        // must keep counting.
        SceneObject::Destroy(brief);
        StepPhysics(1);
        EXPECT_EQ(walker.GetObject().ContactHooks(), 0);

        walker.GetTransform().SetPosition({x, 10, 0});
        StepPhysics(1);
        EXPECT_EQ(late.events, std::vector<std::string>{c.exit});
        // Two stays before brief was added, one while it listened and one after it was destroyed
        // make 4. The step with the exit adds none.
        EXPECT_EQ(c.trigger ? late.triggerStays : late.collisionStays, 4);
    }
}

TEST_F(PhysicsContactTest, DisabledComponentOnTriggerObjectStillHearsEnterAndExit) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.IsTrigger = true;
    ContactLog& zoneLog = zone.GetObject().AddComponent<ContactLog>();
    // The component is off but its object is on, and the object's state is what decides about
    // contact messages.
    zoneLog.SetEnabled(false);
    // Starts clear of the zone, which ends at x 1, so the enter comes from the move and not from
    // the first step.
    BoxCollider& walker = Box("Walker", {5, 0, 0});
    Body(walker, true);
    StepPhysics(2);
    walker.GetTransform().SetPosition({0, 0, 0});
    StepPhysics(2);
    walker.GetTransform().SetPosition({5, 0, 0});
    StepPhysics(2);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"TriggerEnter:Walker", "TriggerExit:Walker"}));
}

TEST_F(PhysicsContactTest, HandlerThatSwitchesItsObjectOffHearsNoSecondEnter) {
    BoxCollider& pickup = Box("Pickup", {0, 0, 0}, {2, 2, 2});
    pickup.IsTrigger = true;
    ContactLog& pickupLog = pickup.GetObject().AddComponent<ContactLog>();
    // Runs in the middle of the step's messages, while the enter for the other body is still due.
    pickupLog.onTriggerEnter = [](ContactLog& log) { log.GetObject().SetActive(false); };
    // Has to be added after pickupLog, since the test relies on its turn coming second.
    ContactLog& laterLog = pickup.GetObject().AddComponent<ContactLog>();
    Body(Box("First", {0.3f, 0, 0}), true);
    Body(Box("Second", {-0.3f, 0, 0}), true);
    StepPhysics(1);
    // Both bodies overlap the pickup in the same step. Only the number is checked, as it does not
    // matter which one comes first.
    EXPECT_EQ(pickupLog.events.size(), 1u);
    EXPECT_TRUE(laterLog.events.empty()) << "the object was off before its next component's turn";
}

TEST_F(PhysicsContactTest, ShapeLeavingATriggerBySwitchOffOrDestroyGivesExit) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.IsTrigger = true;
    ContactLog& zoneLog = zone.GetObject().AddComponent<ContactLog>();
    BoxCollider& unit = Box("Unit", {0, 0, 0});
    Body(unit);
    // The body is dynamic, so without gravity it stays inside the zone for the whole test.
    unit.AttachedRigidbody()->UseGravity = false;
    StepPhysics(1);
    ASSERT_EQ(zoneLog.events, std::vector<std::string>{"TriggerEnter:Unit"});

    unit.GetObject().SetActive(false);
    // The exit is sent from within SetActive, without waiting for a step.
    EXPECT_EQ(zoneLog.events.back(), "TriggerExit:Unit");
    StepPhysics(2);
    // The steps that follow must not send the same exit again.
    EXPECT_EQ(zoneLog.events.size(), 2u);
    unit.GetObject().SetActive(true);
    StepPhysics(1);
    EXPECT_EQ(zoneLog.events.back(), "TriggerEnter:Unit");

    // Switching off just the collider ends the contact at once too, though its object stays
    // active.
    unit.SetEnabled(false);
    EXPECT_EQ(zoneLog.events.back(), "TriggerExit:Unit");
    unit.SetEnabled(true);
    StepPhysics(1);
    // The exit after a destroy is looked for only after the next step, and the full list then
    // shows three matching pairs of enter and exit.
    SceneObject::Destroy(unit.GetObject());
    StepPhysics(1);
    EXPECT_EQ(zoneLog.events,
              (std::vector<std::string>{"TriggerEnter:Unit", "TriggerExit:Unit", "TriggerEnter:Unit",
                                        "TriggerExit:Unit", "TriggerEnter:Unit", "TriggerExit:Unit"}));
}

// An exit handler that switches off another shape: that shape's exits go out inside the handler, and the
// exits still due from the first shape follow.
TEST_F(PhysicsContactTest, ExitHandlerSwitchingOffAnotherShapeNestsItsExits) {
    // Filled in the order ZoneA and ZoneB at x 0, then the same two at x 20, so indexes 0 and 1
    // belong to Near and 2 and 3 to Far.
    std::vector<ContactLog*> logs;
    for (const float x : {0.0f, 20.0f}) {
        for (const char* name : {"ZoneA", "ZoneB"}) {
            BoxCollider& zone = Box(std::string(name) + (x > 0 ? "Far" : ""), {x, 0, 0}, {4, 4, 4});
            zone.IsTrigger = true;
            logs.push_back(&zone.GetObject().AddComponent<ContactLog>());
        }
    }
    BoxCollider& near = Box("Near", {0, 0, 0});
    BoxCollider& far = Box("Far", {20, 0, 0});
    for (BoxCollider* unit : {&near, &far}) {
        Body(*unit);
        unit->AttachedRigidbody()->UseGravity = false;
    }
    StepPhysics(1);
    // Both zones around Near get the same handler and share this counter, so whichever hears its
    // exit first switches Far off and the other does nothing. The test does not depend on their
    // order.
    int handled = 0;
    for (ContactLog* log : {logs[0], logs[1]}) {
        log->onTriggerExit = [&far, &handled](ContactLog&) {
            if (handled++ == 0) {
                far.GetObject().SetActive(false);
            }
        };
    }

    near.GetObject().SetActive(false);
    // Checked without a step in between: all four exits, the two nested ones included, are out by
    // the time SetActive returns.
    for (size_t i = 0; i < logs.size(); ++i) {
        const std::string unit = i < 2 ? "Near" : "Far";
        EXPECT_EQ(logs[i]->events, (std::vector<std::string>{"TriggerEnter:" + unit, "TriggerExit:" + unit}))
            << "zone " << i;
    }
    // Neither Near's nor Far's exits may be sent a second time by later steps.
    StepPhysics(2);
    for (const ContactLog* log : logs) {
        EXPECT_EQ(log->events.size(), 2u);
    }
}

TEST_F(PhysicsWorldTest, ComponentsReadTheirFieldsFromData) {
    Testing::ContentFolder content;
    // The values differ from one component to the next and several are unusual, so a field that
    // was not read would show up below.
    content.Write("templates/Crate",
                  R"({"type": "Template", "root": {"name": "Crate", "layer": 8, "components": [
        {"type": "Rigidbody", "Mass": 3, "Drag": 0.5, "UseGravity": false, "Constraints": 112,
         "MaxAngularVelocity": 2},
        {"type": "BoxCollider", "Size": [2, 1, 1], "Center": [0, 0.5, 0], "IsTrigger": true},
        {"type": "SphereCollider", "Center": [0, 3, 0], "Radius": 0.25, "enabled": false},
        {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.8, "Direction": 2}]}})");
    const auto* crate = AssetDatabase::Load<Template>("templates/Crate");
    ASSERT_NE(crate, nullptr);
    SceneObject& instance = Instantiate(*crate);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    const Rigidbody& body = *instance.GetComponent<Rigidbody>();
    EXPECT_EQ(body.Mass, 3.0f);
    EXPECT_EQ(body.Drag, 0.5f);
    EXPECT_FALSE(body.UseGravity);
    // The data gives the constraints as the number 112, which must equal the named value for all
    // rotation axes.
    EXPECT_EQ(body.Constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body.MaxAngularVelocity, 2.0f);
    const BoxCollider& box = *instance.GetComponent<BoxCollider>();
    EXPECT_TRUE(box.IsTrigger);
    EXPECT_EQ(box.Size, Vector3(2, 1, 1));
    EXPECT_EQ(box.Center, Vector3(0, 0.5f, 0));
    const CapsuleCollider& capsule = *instance.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Height, 1.8f);
    EXPECT_EQ(capsule.Direction, 2);

    // The capsule lies along z; the sphere is there only once enabled; the object's layer masks them all.
    std::array<Collider*, 4> found{};
    // The capsule reaches 0.9 from its centre along z. Its round end is centred at z 0.6, about
    // 0.28 from this point and so within the radius of 0.3. The box covers only y 0 to 1 and z up
    // to 0.5, and an upright capsule would not come near.
    EXPECT_EQ(Physics::OverlapSphere({0, -0.2f, 0.8f}, 0.05f, found.data(), 4), 1);
    EXPECT_EQ(found[0], &capsule);
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 0.05f, found.data(), 4), 0);
    instance.GetComponent<SphereCollider>()->SetEnabled(true);
    // The enabled sphere is found at once, with no step in between.
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 0.05f, found.data(), 4), 1);
    // The object is on layer 8, Ragdoll, so a mask of everything but that layer hides the sphere
    // that was just found.
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 0.05f, found.data(), 4, ~LayerMask::GetMask("Ragdoll")), 0);
}

}  // namespace
