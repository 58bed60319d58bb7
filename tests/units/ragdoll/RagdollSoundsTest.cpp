/*
 * Collisions are handed to a ragdoll bone, and the sound requests it makes of the level are
 * recorded instead of played. The fixture builds a ragdoll with a sounding hip and a plain leg, a
 * wall without a sound body, and the head of another ragdoll. Knock calls the bone's collision
 * handler directly, so the tests choose the speed exactly, while Step moves the clock that the
 * lock between sounds depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "levelscript/sounds/SoundBodyTypeConfig.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/contacts/Collision.h"
#include "support/TestWorld.h"
#include "units/ragdoll/RagdollSounds.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using MainProject::CollisionImpactType;
using MainProject::InGameContext;
using MainProject::ISoundBody;
using MainProject::SoundBodyTypeConfig;
using MainProject::WorldSoundsController;
using MainProject::UnitPart::RagdollSounds;

/// Notes the collision sounds asked of the level.
class RecordingWorldSounds : public WorldSoundsController {
public:
    // One record serves both overloads: a pair of bodies leaves the types null, a pair of types
    // leaves the bodies null, so a test can tell which call was made.
    struct Knock {
        const ISoundBody* a = nullptr;
        const ISoundBody* b = nullptr;
        const SoundBodyTypeConfig* typeA = nullptr;
        const SoundBodyTypeConfig* typeB = nullptr;
        const SceneObject* objectB = nullptr;
        CollisionImpactType impact = CollisionImpactType::Normal;
        bool trySolo = false;
    };
    void InvokeCollision(const ISoundBody* a, const ISoundBody* b, Vector3, CollisionImpactType impact,
                         bool trySolo) override {
        knocks.push_back({a, b, nullptr, nullptr, nullptr, impact, trySolo});
    }
    void InvokeCollision(const SoundBodyTypeConfig* typeA, const SceneObject*,
                         const SoundBodyTypeConfig* typeB, const SceneObject* objectB, Vector3,
                         CollisionImpactType impact, bool trySolo) override {
        knocks.push_back({nullptr, nullptr, typeA, typeB, objectB, impact, trySolo});
    }
    std::vector<Knock> knocks;
};

class RagdollSoundsTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        worldSounds = &Make("WorldSounds").AddComponent<RecordingWorldSounds>();
        // The default types must be set before the step below, when the bones take theirs.
        worldSounds->DefaultUnitType = &flesh;
        worldSounds->DefaultUnknownType = &unknown;
        InGameContext::Current = std::make_unique<InGameContext>();
        SceneObject& ragdoll = Make("Ragdoll");
        SceneObject& hips = Make("Hips", &ragdoll);
        // The leg is a sibling of the hips, not a child, so a self-hit can be recognised only
        // through the ragdoll they share.
        ownLeg = &Make("Leg", &ragdoll).AddComponent<Engine::SphereCollider>();
        sounds = &hips.AddComponent<RagdollSounds>();
        wall = &Make("Wall").AddComponent<Engine::SphereCollider>();
        SceneObject& other = Make("OtherRagdollHead");
        otherBody = &other.AddComponent<RagdollSounds>();
        otherShape = &other.AddComponent<Engine::SphereCollider>();
        Step();  // the bones start and take their body type
    }

    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    void Knock(Engine::Collider& other, float speed) {
        Engine::Collision collision;
        collision.Collider = &other;
        collision.RelativeVelocity = {speed, 0, 0};
        sounds->OnCollisionEnter(collision);
    }

    SoundBodyTypeConfig flesh;
    SoundBodyTypeConfig unknown;
    RecordingWorldSounds* worldSounds = nullptr;
    RagdollSounds* sounds = nullptr;
    RagdollSounds* otherBody = nullptr;
    Engine::Collider* ownLeg = nullptr;
    Engine::Collider* wall = nullptr;
    Engine::Collider* otherShape = nullptr;
};

TEST_F(RagdollSoundsTest, KnocksSoundByHowHardTheyHitOnceEveryLockTime) {
    struct Case {
        float speed;
        bool sounds;
        CollisionImpactType impact;
    };
    // The silent case leaves its impact empty because it is never compared. The speeds lie inside
    // their bands and do not pin the exact limits.
    const Case cases[] = {{0.9f, false, {}},
                          {2.5f, true, CollisionImpactType::Light},
                          {5, true, CollisionImpactType::Normal},
                          {7, true, CollisionImpactType::Hard}};
    for (const Case& c : cases) {
        worldSounds->knocks.clear();
        // At 60 steps a second this is 0.25 s, longer than the 0.2 s lock.
        Step(15);  // past the lock of the case before
        Knock(*wall, c.speed);
        ASSERT_EQ(worldSounds->knocks.size(), c.sounds ? 1u : 0u) << c.speed;
        if (c.sounds) {
            const auto& knock = worldSounds->knocks[0];
            EXPECT_EQ(knock.impact, c.impact) << c.speed;
            EXPECT_EQ(knock.typeA, &flesh) << "the bone sounds as a unit";
            EXPECT_EQ(knock.typeB, &unknown) << "a wall without a body type";
            EXPECT_EQ(knock.objectB, &wall->GetObject());
            EXPECT_TRUE(knock.trySolo);
        }
    }

    worldSounds->knocks.clear();
    Step(15);
    Knock(*otherShape, 5);
    Step(6);  // 0.1 s later
    Knock(*otherShape, 5);
    ASSERT_EQ(worldSounds->knocks.size(), 1u) << "two knocks within 0.2 s sound once";
    // The other head has a sound body of its own, so the request carries both bodies instead of
    // two types.
    EXPECT_EQ(worldSounds->knocks[0].a, sounds);
    EXPECT_EQ(worldSounds->knocks[0].b, otherBody);
    // Thirteen steps, about 0.22 s, have now passed since the knock that sounded, but only seven
    // since the refused one. The third knock sounds only if a refused knock does not renew the
    // lock.
    Step(7);
    Knock(*otherShape, 5);
    EXPECT_EQ(worldSounds->knocks.size(), 2u);
}

TEST_F(RagdollSoundsTest, ARagdollHittingItselfMakesNoSound) {
    Knock(*ownLeg, 10);
    EXPECT_TRUE(worldSounds->knocks.empty());
    // No step lies between the two knocks, so any lock set by the first would silence this one.
    Knock(*wall, 10);
    EXPECT_EQ(worldSounds->knocks.size(), 1u) << "the self-knock set no lock";
}

}  // namespace
