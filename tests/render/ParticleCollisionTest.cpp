/*
 * Checks what happens to a particle when it meets a collision plane or a world collider. Dropper
 * makes a system that releases one particle straight down; the test sets the collision options,
 * calls Play, steps the world and looks at the speed and position that remain. Planes are given as
 * transforms in numbered slots, and the normal is the transform's up axis. No gravity shows in the
 * expected speeds, so a change of speed comes from the hit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::ParticleSystem;
using Engine::Vector3;

class ParticleCollisionTest : public TestWorld {
protected:
    /// One particle shot straight down at 5 m/s from 1 m above the origin.
    ParticleSystem& Dropper() {
        Engine::SceneObject& object = Make("Dropper");
        object.SetActive(false);  // set up before it wakes, or it would play on waking
        object.GetTransform().SetPosition({0, 1, 0});
        // Turning by 90 degrees about x points the forward axis, along which particles leave,
        // straight down. The cone angle of 0 below keeps the shot from spreading.
        object.GetTransform().SetRotation(Engine::Quaternion::Euler(90, 0, 0));
        auto& system = object.AddComponent<ParticleSystem>();
        // Starting is left to the test, which first has to set the collision options.
        system.PlayOnAwake = false;
        system.Looping = false;
        system.Duration = 3;
        // Far longer than the half second that is stepped, so a particle that is missing
        // afterwards was killed by its hit and not by age.
        system.StartLifetime = 3;
        system.StartSpeed = 5;
        system.ConeAngle = 0;
        // With no steady rate, a burst of one and no looping there is exactly one particle to
        // follow.
        system.RateOverTime = 0;
        system.BurstCount = 1;
        object.SetActive(true);
        return system;
    }
};

TEST_F(ParticleCollisionTest, ParticlesBounceDampenOrDieOnTheSurfacesTheySettingsName) {
    // One row of settings with the outcome expected after the hit. For a row that ends in death
    // the speed is a filler and is not read.
    struct Case {
        const char* name;
        bool enabled;
        ParticleSystem::CollisionType type;
        float bounce;
        float dampen;
        float lifetimeLoss;
        float minKillSpeed;
        bool alive;
        float speedY;  // after the hit, while alive
    };
    using Type = ParticleSystem::CollisionType;
    // The particle arrives at 5 m/s. A bounce of 1 returns all of it and a bounce of 0 none, and a
    // dampen of 0.5 leaves 2.5. That 2.5 is below the kill speed of 3 in the sixth row, so the
    // particle dies there, although the incoming speed would have passed.
    const Case cases[] = {
        {"off", false, Type::Planes, 1, 0, 0, 0, true, -5},
        {"full bounce", true, Type::Planes, 1, 0, 0, 0, true, 5},
        {"no bounce rests on the plane", true, Type::Planes, 0, 0, 0, 0, true, 0},
        {"half dampen", true, Type::Planes, 1, 0.5f, 0, 0, true, 2.5f},
        {"whole lifetime lost", true, Type::Planes, 1, 0, 1, 0, false, 0},
        {"too slow after the hit", true, Type::Planes, 1, 0.5f, 0, 3, false, 0},
        {"world colliders", true, Type::World, 1, 0, 0, 0, true, 5},
    };
    Engine::SceneObject& floor = Make("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Engine::BoxCollider>().Size = {10, 1, 10};  // its top is the plane y = 0
    // Left at the origin without rotation, so it faces up at y = 0, level with the floor's top.
    // Both collision types therefore have the hit at the same height and time.
    Engine::SceneObject& plane = Make("Plane");

    for (const Case& c : cases) {
        ParticleSystem& system = Dropper();
        system.Collision.Enabled = c.enabled;
        system.Collision.Type = c.type;
        system.Collision.Bounce = c.bounce;
        system.Collision.Dampen = c.dampen;
        system.Collision.LifetimeLoss = c.lifetimeLoss;
        system.Collision.MinKillSpeed = c.minKillSpeed;
        system.SetCollisionPlane(0, &plane.GetTransform());
        system.Play();
        ASSERT_EQ(system.ParticleCount(), 1) << c.name;
        // Confirms the shot before judging the hit, since a wrong direction would make the later
        // checks meaningless.
        ASSERT_LT(system.Particles()[0].velocity.y, -4.9f) << c.name << ": the shot goes down";

        Step(30);  // half a second: the hit comes after a fifth
        ASSERT_EQ(system.ParticleCount(), c.alive ? 1 : 0) << c.name;
        if (c.alive) {
            const ParticleSystem::Particle& particle = system.Particles()[0];
            EXPECT_NEAR(particle.velocity.y, c.speedY, 0.01f) << c.name;
            // Compares two truths: with collision on, the particle must be at or above the plane,
            // and with it off, below. In the latter case it has flown 2.5 m and is at y = -1.5.
            // The small margin allows for rounding.
            EXPECT_EQ(particle.position.y >= -0.0001f, c.enabled) << c.name << " at " << particle.position.y;
        }
        // Puts this row's system to sleep, so it does not go on running while later rows step the
        // world.
        system.GetObject().SetActive(false);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ParticleCollisionTest, PlanesAreSlotsOfTransformsThatEmptyWhenTheirObjectGoes) {
    ParticleSystem& system = Dropper();
    system.Collision.Enabled = true;
    Engine::SceneObject& low = Make("Low");
    low.GetTransform().SetPosition({0, -1, 0});
    Engine::SceneObject& tilted = Make("Tilted");
    tilted.GetTransform().SetRotation(
        Engine::Quaternion::Euler(0, 0, 90));  // normal along -x: edge-on to the drop

    system.SetCollisionPlane(-1, &low.GetTransform());
    EXPECT_EQ(system.CollisionPlaneCount(), 0) << "a negative slot is ignored";
    // Filling slot 2 first makes the list three long and leaves the slots before it empty. Slot 0
    // stays empty for the whole test, so the simulation also has to cope with a gap.
    system.SetCollisionPlane(2, &low.GetTransform());
    system.SetCollisionPlane(1, &tilted.GetTransform());
    EXPECT_EQ(system.CollisionPlaneCount(), 3);
    EXPECT_EQ(system.GetCollisionPlane(0), nullptr);
    EXPECT_EQ(system.GetCollisionPlane(1), &tilted.GetTransform());
    EXPECT_EQ(system.GetCollisionPlane(2), &low.GetTransform());
    // Reading past the last slot gives null and no error, just like an empty slot.
    EXPECT_EQ(system.GetCollisionPlane(3), nullptr);

    system.Play();
    // The low plane is 2 m below the start, so the hit comes after 0.4 of the 0.5 seconds.
    Step(30);
    ASSERT_EQ(system.ParticleCount(), 1);
    EXPECT_GT(system.Particles()[0].velocity.y, 0) << "bounced on the low plane";
    EXPECT_GE(system.Particles()[0].position.y, -1.0001f);

    Engine::SceneObject::Destroy(low);
    // The slot is checked after a step, once the destruction has taken effect. It must then read
    // null and not refer to a transform that is gone.
    Step(1);
    EXPECT_EQ(system.GetCollisionPlane(2), nullptr);
    // Null is a valid argument and empties the slot by hand. Clearing afterwards brings the count
    // itself down to 0.
    system.SetCollisionPlane(1, nullptr);
    EXPECT_EQ(system.GetCollisionPlane(1), nullptr);
    system.ClearCollisionPlanes();
    EXPECT_EQ(system.CollisionPlaneCount(), 0);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
