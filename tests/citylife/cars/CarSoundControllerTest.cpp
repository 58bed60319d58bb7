/*
 * Checks the two kinds of sound a car makes: bumps, which go to the level's world sounds, and the
 * engine loop, which plays on the car's own audio source. A recorder takes the place of the world
 * sounds and notes the requests, and a fake speed component lets a test set the car's speed
 * directly. Bumps are sent by calling the collision handler with a hand-made collision. The engine
 * is driven by setting gear, motor and speed and then updating it by hand, so neither test waits
 * for physics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/CarSoundController.h"
#include "citylife/cars/EngineSoundConfig.h"
#include "citylife/cars/EngineSoundController.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "frame/context/InGameContext.h"
#include "frame/sound/ISoundBody.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/contacts/Collision.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using MainProject::CollisionImpactType;
using MainProject::TransmissionState;

/// The level's world sounds, noting the collisions asked for.
class RecordingWorldSounds : public MainProject::WorldSoundsController {
public:
    struct Call {
        // Tells which of the two InvokeCollision overloads was called.
        bool pair;  // two sound bodies rather than two types
        CollisionImpactType impact;
    };
    void InvokeCollision(const MainProject::ISoundBody*, const MainProject::ISoundBody*, Engine::Vector3,
                         CollisionImpactType impact, bool) override {
        calls.push_back({true, impact});
    }
    // The overload for a collision where the other side is not a sound body.
    void InvokeCollision(const MainProject::SoundBodyTypeConfig*, const Engine::SceneObject*,
                         const MainProject::SoundBodyTypeConfig*, const Engine::SceneObject*, Engine::Vector3,
                         CollisionImpactType impact, bool) override {
        calls.push_back({false, impact});
    }
    std::vector<Call> calls;
};

// Its sound type is null: the tests need the other object to have a sound body, not a particular
// sound.
class FakeSoundBody : public Engine::Component, public MainProject::ISoundBody {
public:
    const MainProject::SoundBodyTypeConfig* SoundBodyType() const override { return nullptr; }
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
};

// Reports a speed set by the test. The velocity has the same size and points along z, so the two
// answers agree while the speed is not negative.
class FakeMoveSpeed : public Engine::Component, public MainProject::ICarMoveSpeed {
public:
    float MoveSpeed() const override { return speed; }
    Engine::Vector3 MoveVelocity() const override { return {0, 0, speed}; }
    float speed = 0.0f;
};

class CarSoundControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The recorder is in the scene before the context and the car are made, and the car's bump
        // requests end up in it.
        worldSounds = &Make("WorldSounds").AddComponent<RecordingWorldSounds>();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        // Three separate clips let the engine test tell by address which loop is chosen. The
        // config holds plain pointers, and the fixture's unique pointers keep the clips alive.
        idle = Engine::AudioClip::Create(std::vector<float>(100, 0.1f), 1, 22050);
        onLoad = Engine::AudioClip::Create(std::vector<float>(100, 0.2f), 1, 22050);
        offLoad = Engine::AudioClip::Create(std::vector<float>(100, 0.3f), 1, 22050);
        config.IdleClip = idle.get();
        config.OnLoadClip = onLoad.get();
        config.OffLoadClip = offLoad.get();
        config.OffLoadVolume = 0.7f;

        Engine::SceneObject& root = Make("Car");
        // The speed source is on the car before the sound controller is added.
        speed = &root.AddComponent<FakeMoveSpeed>();
        car = &root.AddComponent<MainProject::CarObject>();
        input = &root.AddComponent<MainProject::BaseCarInputProvider>();
        sounds = &root.AddComponent<MainProject::CarSoundController>();
        // The config must be in place before the first frame, because the engine sound is made
        // from it during that step.
        sounds->engineSoundConfig = &config;
        Step();  // the sound component starts and makes its engine
        ASSERT_NE(sounds->EngineSound(), nullptr);
        engine = sounds->EngineSound()->EngineAudioSource();
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    // Sends one collision straight to the handler and returns the request it led to, or nullopt if
    // the car stayed silent. Old calls are cleared first, so a result can come from this bump
    // alone. A new other object is made on each call, so a sound body from an earlier case cannot
    // leak in.
    std::optional<RecordingWorldSounds::Call> Bump(float relativeSpeed, bool otherHasSoundBody) {
        Engine::SceneObject& other = Make("Other");
        if (otherHasSoundBody) {
            other.AddComponent<FakeSoundBody>();
        }
        Engine::Collision collision;
        collision.Collider = &other.AddComponent<Engine::BoxCollider>();
        collision.RelativeVelocity = {0, 0, relativeSpeed};
        worldSounds->calls.clear();
        sounds->OnCollisionEnter(collision);
        if (worldSounds->calls.empty()) {
            return std::nullopt;
        }
        return worldSounds->calls.back();
    }

    RecordingWorldSounds* worldSounds = nullptr;
    MainProject::EngineSoundConfig config;
    std::unique_ptr<Engine::AudioClip> idle, onLoad, offLoad;
    FakeMoveSpeed* speed = nullptr;
    MainProject::CarObject* car = nullptr;
    MainProject::BaseCarInputProvider* input = nullptr;
    MainProject::CarSoundController* sounds = nullptr;
    Engine::AudioSource* engine = nullptr;
};

TEST_F(CarSoundControllerTest, BumpsSoundFromOneMetrePerSecondByTheirImpact) {
    struct Case {
        const char* name;
        float speed;
        bool otherHasSoundBody;
        bool sounds;
        CollisionImpactType impact;
    };
    // The speeds sample the bands: 0.9 is silent, 1.5 light, 3 normal and 8 hard. The two rows at
    // 3 show that a sound body on the other object changes the overload and not the impact. The
    // impact in the silent row is not read.
    const Case cases[] = {
        {"a touch at 0.9", 0.9f, true, false, CollisionImpactType::Light},
        {"a light bump at 1.5", 1.5f, true, true, CollisionImpactType::Light},
        {"a bump at 3 against a body", 3.0f, true, true, CollisionImpactType::Normal},
        {"a bump at 3 against something unknown", 3.0f, false, true, CollisionImpactType::Normal},
        {"a crash at 8", 8.0f, false, true, CollisionImpactType::Hard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RecordingWorldSounds::Call> call = Bump(c.speed, c.otherHasSoundBody);
        // An assertion rather than an expectation, so a wrong answer ends the test at the row that
        // caused it.
        ASSERT_EQ(call.has_value(), c.sounds);
        if (call) {
            EXPECT_EQ(call->impact, c.impact);
            EXPECT_EQ(call->pair, c.otherHasSoundBody);
        }
    }
}

TEST_F(CarSoundControllerTest, TheEngineLoopFollowsGasAndSpeedAndStaysSilentAfterAQuietReentry) {
    Step();
    EXPECT_FALSE(engine->IsPlaying()) << "without a driver nothing starts the loop";

    struct Case {
        const char* name;
        TransmissionState gear;
        float motor;
        float speed;
        const Engine::AudioClip* clip;
        float pitch;
        float volume;
    };
    // With gas, pitch runs from 0.66 to 1 and volume from 0.5 to 1 as speed rises. At speed 5 both
    // are halfway, 0.66 + 0.17 = 0.83 and 0.5 + 0.25 = 0.75, and at 30 they stay at 1. Gas needs a
    // gear and a motor value together, and a negative motor counts as well. Rolling without gas
    // takes the configured volume of 0.7, and a speed of 0.05 already counts as standing.
    const Case cases[] = {
        {"idle at rest", TransmissionState::Neutral, 0, 0, idle.get(), 1.0f, 1.0f},
        {"gas from standstill", TransmissionState::Drive, 1, 0, onLoad.get(), 0.66f, 0.5f},
        {"gas at half load", TransmissionState::Drive, 1, 5, onLoad.get(), 0.83f, 0.75f},
        {"gas past full load", TransmissionState::Reverse, -1, 30, onLoad.get(), 1.0f, 1.0f},
        {"a gear without motor is no gas", TransmissionState::Drive, 0, 6, offLoad.get(), 1.0f, 0.7f},
        {"rolling out to a stop", TransmissionState::Neutral, 1, 0.05f, idle.get(), 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->SetTransmissionState(c.gear);
        input->SetMotorValue(c.motor);
        speed->speed = c.speed;
        // Updated by hand, so each row is judged at once with no frame in between.
        sounds->EngineSound()->UpdateEngine();
        EXPECT_EQ(engine->Clip(), c.clip);
        EXPECT_TRUE(engine->IsPlaying());
        EXPECT_NEAR(engine->Pitch, c.pitch, 1e-3f);
        EXPECT_NEAR(engine->Volume, c.volume, 1e-3f);
    }
    // The last row left the idle clip on the source, and the car still stands without gas. The
    // update therefore chooses the same clip again, finds no change and does not start it, so the
    // order of the rows matters here.
    sounds->EngineSound()->Stop();
    sounds->EngineSound()->UpdateEngine();
    EXPECT_FALSE(engine->IsPlaying()) << "the idle loop is not started again while it is still the clip";
}

}  // namespace
}  // namespace Testing
