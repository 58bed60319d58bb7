/*
 * Drops a crate's collision callback onto different colliders and checks which sounds it asks for.
 * The level's sound controller is replaced by one that writes each request to a list, so the tests
 * compare the other party and the impact strength without any audio. The cases share one crate and
 * one running clock, because the pause between two knocks is part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/context/InGameContext.h"
#include "levelscript/sounds/ActiveObjectSound.h"
#include "levelscript/sounds/SoundBodyTypeConfig.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/contacts/Collision.h"
#include "support/TestWorld.h"

namespace {

using MainProject::CollisionImpactType;
using MainProject::ISoundBody;
using MainProject::SoundBodyTypeConfig;

/// Notes the collisions asked of the level instead of playing them.
class RecordingCollisions : public MainProject::WorldSoundsController {
public:
    // The pointer has no type because it may come from either overload; it is good for comparing
    // addresses and must not be dereferenced.
    struct Asked {
        const void* other;  // the other body, or the other object when it has none
        CollisionImpactType impact;
    };
    // Called when both sides are sound bodies; the second one is recorded as the other party.
    void InvokeCollision(const ISoundBody*, const ISoundBody* b, Engine::Vector3, CollisionImpactType impact,
                         bool) override {
        asked.push_back({b, impact});
    }
    void InvokeCollision(const SoundBodyTypeConfig*, const Engine::SceneObject*,
                         const SoundBodyTypeConfig* typeB, const Engine::SceneObject* objectB,
                         Engine::Vector3, CollisionImpactType impact, bool) override {
        // Kept apart from the list, so it holds the type from the latest request of this kind.
        unknownType = typeB;
        asked.push_back({objectB, impact});
    }
    std::vector<Asked> asked;
    const SoundBodyTypeConfig* unknownType = nullptr;
};

// A crate knocking on a wall that sounds as stone and on a bare rock without a body type.
class CrateKnocks : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        sounds = &Make("WorldSounds").AddComponent<RecordingCollisions>();
        sounds->DefaultObjectType = &wood;
        sounds->DefaultUnknownType = &stone;
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        crate = &Make("Crate").AddComponent<MainProject::ActiveObjectSound>();
        Engine::SceneObject& wallObject = Make("Wall");
        wallCollider = &wallObject.AddComponent<Engine::BoxCollider>();
        wall = &wallObject.AddComponent<MainProject::PassiveObjectSound>();
        rockCollider = &Make("Rock").AddComponent<Engine::BoxCollider>();
        // The lid is a child of the crate, so a contact with it is the crate touching a part of
        // itself.
        lidCollider = &Make("Lid", &crate->GetObject()).AddComponent<Engine::BoxCollider>();
        Step();
    }

    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    void Hit(Engine::Collider* other, float speed) {
        Engine::Collision collision;
        collision.Collider = other;
        // The speed is given as a fall straight down; its size is what separates light, normal and
        // hard knocks.
        collision.RelativeVelocity = {0, -speed, 0};
        crate->OnCollisionEnter(collision);
    }

    // Two plain configurations told apart by address, so their contents play no part in the
    // checks.
    SoundBodyTypeConfig wood, stone;
    RecordingCollisions* sounds = nullptr;
    MainProject::ActiveObjectSound* crate = nullptr;
    MainProject::PassiveObjectSound* wall = nullptr;
    Engine::Collider* wallCollider = nullptr;
    Engine::Collider* rockCollider = nullptr;
    Engine::Collider* lidCollider = nullptr;
};

TEST_F(CrateKnocks, AKnockSoundsByItsSpeedAndHoldsTheNextBackForAFifthOfASecond) {
    EXPECT_EQ(crate->SoundBodyType(), &wood) << "no custom type: the level's object type";
    EXPECT_EQ(wall->SoundBodyType(), &wood);

    struct Case {
        const char* name;
        Engine::Collider* other;
        float speed;
        int framesAfter;
        bool sounds;
        CollisionImpactType impact;
    };
    // The order matters, since framesAfter is stepped after each case. The light knock sounds at
    // frame 0; the tries at frames 0 and 6 are silent; at frame 13, about 0.217 s, the next one
    // sounds. The refused try at frame 6 did not restart the wait, or frame 13 would be too early.
    // The lid is hit after another 13 frames, so its silence comes from being an own part.
    const Case cases[] = {
        {"too slow", wallCollider, 0.9f, 0, false, CollisionImpactType::Light},
        {"light", wallCollider, 2.5f, 0, true, CollisionImpactType::Light},
        {"again at once", wallCollider, 5.0f, 6, false, CollisionImpactType::Normal},
        {"still within 0.2 s", wallCollider, 5.0f, 7, false, CollisionImpactType::Normal},
        {"after 0.2 s: normal", wallCollider, 5.0f, 13, true, CollisionImpactType::Normal},
        {"own part", lidCollider, 9.0f, 13, false, CollisionImpactType::Hard},
        {"hard on a rock", rockCollider, 7.0f, 0, true, CollisionImpactType::Hard},
    };
    for (const Case& c : cases) {
        const size_t before = sounds->asked.size();
        Hit(c.other, c.speed);
        // Comparing the growth of the list also catches a knock that asks for two sounds. The
        // impact in a silent row is not checked.
        ASSERT_EQ(sounds->asked.size() - before, c.sounds ? 1u : 0u) << c.name;
        if (c.sounds) {
            EXPECT_EQ(sounds->asked.back().impact, c.impact) << c.name;
        }
        Step(c.framesAfter);
    }
    // Silent cases add no entry, so index 0 is the light knock, 1 the normal one and 2 the rock.
    // The cast comes first because the address of the ISoundBody part may differ from that of the
    // whole component.
    EXPECT_EQ(sounds->asked[0].other, static_cast<const ISoundBody*>(wall))
        << "a body on the other side sounds as a pair of bodies";
    EXPECT_EQ(sounds->asked[2].other, &rockCollider->GetObject())
        << "a bare object sounds as the unknown type";
    EXPECT_EQ(sounds->unknownType, &stone);
}

}  // namespace
