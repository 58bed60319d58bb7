/*
 * Builds a small sound config in memory, feeds collisions and world sounds to a
 * WorldSoundsController, and reads back its counters and the clip on its audio source. SetUp
 * points the global Game::GameConfig at the fixture's config before it adds the controller, and
 * TearDown puts the old pointer back. The tests share one frame until they call Step(), which
 * matters because the controller holds back repeats within a frame. CollisionCount() shows how
 * many collision sounds played, PlayedCount() also takes in world sounds, and Source().Clip()
 * shows which event was picked last.
 */
#include <gtest/gtest.h>

#include "../../frame/sound/SoundTestSupport.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/sound/ISoundBody.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "levelscript/sounds/CollisionSoundsConfig.h"
#include "levelscript/sounds/SoundBodyTypeConfig.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {

using MainProject::CollisionImpactType;
using MainProject::SoundBodyTypeConfig;
using MainProject::WorldSoundsController;
using SoundPart::SoundEventConfig;
using SoundTesting::PlayType;
using SoundTesting::Set;

// A wooden crate, a metal wall and flesh, with pair and solo sounds; the listener at the origin.
class WorldSounds : public SoundTesting::SoundWorld {
protected:
    struct Body : public Engine::Component, public virtual MainProject::ISoundBody {
        // Null stands for a body without a sound type; the solo test relies on that case.
        const SoundBodyTypeConfig* type = nullptr;
        const SoundBodyTypeConfig* SoundBodyType() const override { return type; }
        Engine::SceneObject& sceneObject() const override { return GetObject(); }
        Engine::Transform& transform() const override { return GetTransform(); }
    };

    void SetUp() override {
        SoundWorld::SetUp();
        // The table stores addresses, so the events made by Sound() must outlive this call.
        MainProject::CollisionPairSoundData woodMetal{{&wood, &metal}, &Sound(), &Sound(), &Sound()};
        // The same pair the other way round comes second and is never used.
        MainProject::CollisionPairSoundData metalWood{{&metal, &wood}, &Sound(), &Sound(), &Sound()};
        // Both orders of the same two types are listed, so a lookup that preferred the order of
        // the call, or the last match, would pick a different clip.
        config.CollisionPairSoundDatas = {woodMetal, metalWood};
        // Metal and glass are left out on purpose of the solo table, and flesh has a normal sound
        // but no light or hard one, which gives the tests both a missing entry and a missing
        // event.
        config.CollisionSoloSoundDatas = {{&wood, &Sound(), &Sound(), &Sound()},
                                          {&flesh, nullptr, &Sound(), nullptr}};
        // Metal as the fallback makes a wrong use of it audible: a body without a type hitting
        // wood would find the wood-metal pair instead of wood's solo sound.
        config.DefaultUnknownType = &metal;
        gameConfig.CollisionSoundsConfig = &config;
        // The global is saved here and restored in TearDown. Since gameConfig is a member of the
        // fixture, a pointer left behind would dangle in the next test.
        previous = Game::GameConfig;
        Game::GameConfig = &gameConfig;
        Make("Listener").AddComponent<Engine::AudioListener>();
        // Added last, once the global config and the listener are in place.
        sounds = &Make("[WorldSounds]").AddComponent<WorldSoundsController>();
    }

    void TearDown() override {
        Game::GameConfig = previous;
        SoundWorld::TearDown();
    }

    // An event with one set of one clip leaves nothing to chance or order, so the clip on the
    // source names the event that played.
    SoundEventConfig& Sound() {
        return Event({Set(PlayType::Default, SoundTesting::OrderType::Start, {Clip(0.5f)})});
    }
    // Holds just for events made by Sound(), whose first clip of the first set is their only one.
    const Engine::AudioClip* ClipOf(const SoundEventConfig* event) const {
        return event->ClipSets[0].Clips[0];
    }
    // Dereferenced without a check, so the receiver must already have a source for the null key.
    Engine::AudioSource& Source() { return *sounds->Receiver()->GetAudioSourceFor(nullptr); }
    Body& MakeBody(const char* name, const SoundBodyTypeConfig* type) {
        Body& body = Make(name).AddComponent<Body>();
        body.type = type;
        return body;
    }
    // Read from the config rather than from SetUp's local, because the vector holds its own copy;
    // index 0 is the entry expected to win.
    const MainProject::CollisionPairSoundData& WoodMetal() const { return config.CollisionPairSoundDatas[0]; }

    // The tables refer to these members by address, so they must stay in place for the whole test.
    // Glass appears in neither table.
    SoundBodyTypeConfig wood, metal, flesh, glass;
    MainProject::CollisionSoundsConfig config;
    GameConfig gameConfig;
    const GameConfig* previous = nullptr;
    WorldSoundsController* sounds = nullptr;
};

// The lower bound of Normal is inclusive: 2.999 is still Light and 3.0 is Normal. The step to Hard
// falls somewhere above 5.0 and no later than 7.0.
TEST_F(WorldSounds, TheImpactClassComesFromTheRelativeSpeed) {
    struct Case {
        float speed;
        CollisionImpactType impact;
    };
    for (const Case& c : {Case{0.9f, CollisionImpactType::Light}, Case{2.5f, CollisionImpactType::Light},
                          Case{2.999f, CollisionImpactType::Light}, Case{3.0f, CollisionImpactType::Normal},
                          Case{5.0f, CollisionImpactType::Normal}, Case{7.0f, CollisionImpactType::Hard}}) {
        EXPECT_EQ(WorldSoundsController::GetImpactType(c.speed), c.impact) << c.speed;
    }
}

TEST_F(WorldSounds, APairPlaysTheEventOfItsImpactClassAndTheFirstTableEntryWins) {
    Body& crate = MakeBody("Crate", &wood);
    Body& wall = MakeBody("Wall", &metal);
    struct Case {
        CollisionImpactType impact;
        const SoundEventConfig* expected;
    };
    for (const Case& c : {Case{CollisionImpactType::Light, WoodMetal().SoundEventLight},
                          Case{CollisionImpactType::Normal, WoodMetal().SoundEventNormal},
                          Case{CollisionImpactType::Hard, WoodMetal().SoundEventHard}}) {
        sounds->InvokeCollision(&wall, &crate, {}, c.impact,
                                true);  // metal first: still the wood-metal entry
        EXPECT_EQ(Source().Clip(), ClipOf(c.expected));
        // The same two bodies collide in every pass, and without a new frame the second and third
        // impacts would be held back.
        Step();
    }
    EXPECT_EQ(sounds->CollisionCount(), 3);
}

TEST_F(WorldSounds, OnePairOfObjectsSoundsOncePerFrameWhileOtherObjectsStillSound) {
    Body& crate = MakeBody("Crate", &wood);
    Body& wall = MakeBody("Wall", &metal);
    Body& otherCrate = MakeBody("OtherCrate", &wood);
    Body& otherWall = MakeBody("OtherWall", &metal);

    // The second and third calls name the same two objects, swapped or with types given apart, and
    // a harder impact does not get them past the first one's lock.
    sounds->InvokeCollision(&crate, &wall, {}, CollisionImpactType::Normal, true);
    sounds->InvokeCollision(&wall, &crate, {}, CollisionImpactType::Hard, true);
    sounds->InvokeCollision(&wood, &crate.GetObject(), &metal, &wall.GetObject(), {},
                            CollisionImpactType::Hard, true);
    EXPECT_EQ(sounds->CollisionCount(), 1) << "(a, b), (b, a) and the same types with objects share a key";
    // Same types and same frame but different objects: the key is made of the objects, not of
    // their types.
    sounds->InvokeCollision(&otherCrate, &otherWall, {}, CollisionImpactType::Normal, true);
    EXPECT_EQ(sounds->CollisionCount(), 2);

    Step();
    sounds->InvokeCollision(&crate, &wall, {}, CollisionImpactType::Normal, true);
    EXPECT_EQ(sounds->CollisionCount(), 3) << "the lock lasts one frame";
}

TEST_F(WorldSounds, APairMissingFromTheTablePlaysEachTypeAloneOncePerFrame) {
    Body& crate = MakeBody("Crate", &wood);
    Body& body = MakeBody("Body", &flesh);
    Body& otherCrate = MakeBody("OtherCrate", &wood);
    Body& pane = MakeBody("Pane", &glass);

    // Wood and flesh have no pair entry. This miss must not lock anything either, or the next call
    // in the same frame would stay silent.
    sounds->InvokeCollision(&crate, &body, {}, CollisionImpactType::Normal, false);
    EXPECT_EQ(sounds->CollisionCount(), 0) << "no solo sounds without trySoloIfMiss";

    sounds->InvokeCollision(&crate, &body, {}, CollisionImpactType::Normal, true);
    EXPECT_EQ(sounds->CollisionCount(), 2);
    // Two solo sounds went out, wood's and then flesh's, so the source is left with the clip of
    // the second body.
    EXPECT_EQ(Source().Clip(), ClipOf(config.CollisionSoloSoundDatas[1].SoundEventNormal));
    // A different crate, yet still held back: solo sounds are locked by type, whereas pairs are
    // locked by object.
    sounds->InvokeCollision(&otherCrate, &pane, {}, CollisionImpactType::Normal, true);
    EXPECT_EQ(sounds->CollisionCount(), 2) << "wood sounded this frame already; glass has no sound";

    Step();
    // A side without a type: the other side's own sound.
    Body& untyped = MakeBody("Untyped", nullptr);
    // The crate is now the second argument, so the typed side is found in either position. The
    // step above freed wood's lock, which lets it sound again.
    sounds->InvokeCollision(&untyped, &crate, {}, CollisionImpactType::Light, true);
    EXPECT_EQ(sounds->CollisionCount(), 3);
    EXPECT_EQ(Source().Clip(), ClipOf(config.CollisionSoloSoundDatas[0].SoundEventLight));
    // Flesh has no light sound: locked, nothing played.
    sounds->InvokeCollision(&body, {}, CollisionImpactType::Light);
    EXPECT_EQ(sounds->CollisionCount(), 3);
}

// Between 30 and 60 the volume drops from 0.8 to 0.2, and the cut-off lies past 60 but before 65,
// where the sound is dropped rather than played at zero volume.
TEST_F(WorldSounds, VolumeFallsWithDistanceAndNothingPlaysBeyondTheMaximum) {
    struct Case {
        float distance;
        bool plays;
        float volume;
    };
    const SoundEventConfig* event = WoodMetal().SoundEventNormal;
    for (const Case& c :
         {Case{15, true, 1.0f}, Case{30, true, 0.8f}, Case{60, true, 0.2f}, Case{65, false, 0}}) {
        const int before = sounds->PlayedCount();
        // An impossible volume, so that a value left by the case before cannot pass for this one.
        Source().Volume = -1;
        // The distance runs along z here and along x for the collision below; with the listener at
        // the origin the two are equally far.
        sounds->InvokeWorldSound(event, {0, 0, c.distance});
        EXPECT_EQ(sounds->PlayedCount() - before, c.plays ? 1 : 0) << c.distance;
        if (c.plays) {
            EXPECT_NEAR(Source().Volume, c.volume, 1e-5f) << c.distance;
        }
        // Collisions at the same distance follow the same rule.
        Body& crate = MakeBody("Crate", &wood);
        // New bodies in each pass, because no frame goes by in this loop and a reused pair would
        // be locked.
        Body& wall = MakeBody("Wall", &metal);
        const int collisions = sounds->CollisionCount();
        sounds->InvokeCollision(&crate, &wall, {c.distance, 0, 0}, CollisionImpactType::Normal, true);
        EXPECT_EQ(sounds->CollisionCount() - collisions, c.plays ? 1 : 0) << c.distance;
    }
    sounds->InvokeWorldSound(nullptr, {});
    sounds->InvokeWorldSound(event, {});
    sounds->InvokeWorldSound(event, {});
    // Three of the four distances play a world sound and a collision each, then come the two
    // repeats: 3 + 3 + 2 = 8. Collisions thus count as played too.
    EXPECT_EQ(sounds->PlayedCount(), 3 + 3 + 2)
        << "world sounds are never held back; a null event is nothing";
}

}  // namespace
