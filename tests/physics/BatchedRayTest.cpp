/*
 * Compares BatchedRay, which casts its ray along with the physics step and answers later, with a
 * plain raycast made at the moment of the read. The fixture keeps a source just above a flat
 * ground; a test starts the ray, steps physics, may change the scene, and then calls Cast. Both
 * answers must match exactly, and LastCastWasBatched tells whether the stored answer was used or a
 * fresh query was made. Start has to come before the step for a stored answer to exist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BatchedRay.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector3;

// The ray starts RAISE above the source and ends REACH below it, 0.3 in all. From the usual height
// it runs from y = 0.15 down to -0.15.
constexpr float RAISE = 0.1f;
constexpr float REACH = 0.2f;
constexpr float FEET = 0.05f;  // above the ground's top: the ray from 0.15 meets it at 0.15

class BatchedRayTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ground = &Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        source = &Make("Source");
        source->GetTransform().SetPosition({0, FEET, 0});
    }

    Engine::SceneObject& Box(const char* name, Vector3 center, Vector3 size, bool trigger = false) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(center);
        Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();
        box.Size = size;
        box.IsTrigger = trigger;
        return object;
    }

    /// One frame of exactly one physics step.
    void StepPhysics() { Step(1, Engine::Time::FIXED_STEP); }

    /// What the plain query says about the same ray right now.
    bool Direct(Engine::RaycastHit& hit) const {
        // Uses the source's own up, not the world's, so the ray turns with the source.
        const Engine::Transform& transform = source->GetTransform();
        const Vector3 up = transform.Up();
        return Engine::Physics::Raycast(transform.Position() + up * RAISE, -up, hit, REACH + RAISE,
                                        Engine::Physics::ALL_LAYERS, Engine::QueryTriggerInteraction::Ignore);
    }

    // Runs both queries on the same scene and compares them without tolerance, misses included.
    // The batched flag is read right after the cast and left in lastUsedBatch for the caller.
    void ExpectSameAsDirect(Engine::BatchedRay& ray) {
        Engine::RaycastHit batched;
        const bool found = ray.Cast(source->GetTransform(), RAISE, REACH, batched);
        const bool usedBatch = ray.LastCastWasBatched();
        Engine::RaycastHit direct;
        EXPECT_EQ(found, Direct(direct));
        EXPECT_EQ(batched.Collider, direct.Collider);
        EXPECT_EQ(batched.Distance, direct.Distance);
        EXPECT_TRUE(Vector3::ExactlyEqual(batched.Point, direct.Point));
        EXPECT_TRUE(Vector3::ExactlyEqual(batched.Normal, direct.Normal));
        lastUsedBatch = usedBatch;
    }

    Engine::SceneObject* ground = nullptr;
    Engine::SceneObject* source = nullptr;
    bool lastUsedBatch = false;
};

// Whatever happens between the step and the read, the answer is the plain query's at the read; the
// answer cast after the step is only used when nothing a ray meets, nor the ray, changed since.
TEST_F(BatchedRayTest, AnswersAsTheDirectQueryAtTheTimeOfTheRead) {
    // For each change, found is the right answer at the read and batched says whether the stored
    // one may serve. Upside down, the ray starts at y = -0.05 inside the ground and leaves
    // upwards, which is a miss. The trigger is ignored by the ray and the ground is still hit, yet
    // its arrival alone is enough to set the stored answer aside.
    struct Case {
        const char* name;
        std::function<void()> afterStep;
        bool found;
        bool batched;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [] {}, true, true},
        {"the source moved over a ledge",
         [this] {
             source->GetTransform().SetPosition({10, 1.0f + FEET, 0});
         },
         true, false},
        {"the source moved into the air",
         [this] {
             source->GetTransform().SetPosition({0, 2, 0});
         },
         false, false},
        {"the source turned upside down",
         [this] {
             source->GetTransform().SetRotation(Engine::Quaternion::Euler({180, 0, 0}));
         },
         false, false},
        {"the ground switched off", [this] { ground->SetActive(false); }, false, false},
        {"a box switched on under the ray",
         [this] {
             Box("Step", {0, 0.0f, 0}, {1, 0.2f, 1});
         },
         true, false},
        {"a trigger switched on under the ray",
         [this] {
             Box("Zone", {0, 0.05f, 0}, {1, 0.1f, 1}, true);
         },
         true, false},
    };
    // Its top is at y = 1, so the source moved to 1.05 stands over it as it stood over the ground.
    Box("Ledge", {10, 0.5f, 0}, {2, 1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the moves and switches of the case before, so that every case starts from the
        // same scene.
        source->GetTransform().SetPositionAndRotation({0, FEET, 0}, Engine::Quaternion::Identity());
        ground->SetActive(true);
        Engine::BatchedRay ray;
        ray.Start(source->GetTransform(), RAISE, REACH);
        StepPhysics();
        c.afterStep();
        ExpectSameAsDirect(ray);
        EXPECT_EQ(lastUsedBatch, c.batched);
        Engine::RaycastHit hit;
        EXPECT_EQ(ray.Cast(source->GetTransform(), RAISE, REACH, hit), c.found);
        // Switched off so that these boxes do not lie under the ray in later cases; a case that
        // added none finds nothing here.
        for (const char* added : {"Step", "Zone"}) {
            if (Engine::SceneObject* object = Engine::Find::ObjectByName(added)) {
                object->SetActive(false);
            }
        }
    }
}

// With a reach of 0.01 the stored ray ends at y = 0.04, short of the ground. Its miss says nothing
// about the longer reach, so the read must query anew.
TEST_F(BatchedRayTest, ALongerReachThanTheCastOneAsksAtOnce) {
    Engine::BatchedRay ray;
    ray.Start(source->GetTransform(), RAISE, 0.01f);
    StepPhysics();
    ExpectSameAsDirect(ray);
    EXPECT_FALSE(lastUsedBatch);
    // The next step casts the reach asked last.
    StepPhysics();
    ExpectSameAsDirect(ray);
    EXPECT_TRUE(lastUsedBatch);
}

TEST_F(BatchedRayTest, AStoppedRayAndADroppedWorldStillAnswer) {
    Engine::BatchedRay ray;
    ray.Start(source->GetTransform(), RAISE, REACH);
    StepPhysics();
    ray.Stop();
    // A stopped ray takes no part in this step, so the read has no stored answer to use.
    StepPhysics();
    ExpectSameAsDirect(ray);
    EXPECT_FALSE(lastUsedBatch);

    ray.Start(source->GetTransform(), RAISE, REACH);
    Engine::PhysicsWorld::Drop();
    Engine::RaycastHit hit;
    EXPECT_FALSE(ray.Cast(source->GetTransform(), RAISE, REACH, hit)) << "no world, nothing to meet";
    // The shapes register again in a new world; the ray joins it at its first read there.
    ground->SetActive(false);
    // Switching the ground off and on registers its shape again, this time with the new world.
    ground->SetActive(true);
    StepPhysics();
    ExpectSameAsDirect(ray);
    StepPhysics();
    ExpectSameAsDirect(ray);
    // Needs the second step: the first read only joined the ray to the new world, and the step
    // after it made the stored answer.
    EXPECT_TRUE(lastUsedBatch);
    EXPECT_TRUE(ray.Cast(source->GetTransform(), RAISE, REACH, hit));
}

}  // namespace
