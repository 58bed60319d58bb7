#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/shakes/OffsetShakeConfig.h"
#include "levelscript/camera/ImpulseShakeConfig.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraImpulse.h"
#include "platform/camera/NoiseProfile.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using MainProject::ShakeableCamera;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OtherShake : public MainProject::BaseShakeConfig {};

// The main camera with its brain and shaker, showing one live gameplay camera. Frames are 1/60 s.
class CameraShakes : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& main = Make("Main Camera");
        main.AddComponent<Engine::CameraBrain>();
        shaker = &main.AddComponent<ShakeableCamera>();
        live = &Make("GameplayCam").AddComponent<Engine::VirtualCamera>();
        Step();
        ASSERT_EQ(main.GetComponent<Engine::CameraBrain>()->ActiveVirtualCamera(), live);
    }

    static MainProject::OffsetShakeConfig Kick(float z, float offsetTime, float returnTime) {
        MainProject::OffsetShakeConfig config;
        config.Offset = Engine::Vector3(0, 0, z);
        config.OffsetTime = offsetTime;
        config.ReturnTime = returnTime;
        return config;
    }

    // The offset the shake wrote on the live camera (zero before any shake).
    float OffsetZ() const {
        const auto* offset = live->GetObject().GetComponent<Engine::CameraOffset>();
        return offset != nullptr ? offset->Offset.z : 0.0f;
    }

    ShakeableCamera* shaker = nullptr;
    Engine::VirtualCamera* live = nullptr;
};

// 0.09 s out and 0.19 s back: the peak is written in the 5th frame after the start (step 0.1 > 0.09),
// rest in the 12th frame of the return (step 0.2 > 0.19).
TEST_F(CameraShakes, AnOffsetShakeRisesToItsPeakThenReturnsToRestOnGameTime) {
    const auto kick = Kick(-1, 0.09f, 0.19f);
    shaker->StartShake(&kick, Engine::Vector3());
    EXPECT_FLOAT_EQ(OffsetZ(), 0);

    float previous = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        EXPECT_LT(OffsetZ(), previous) << "frame " << frame;
        EXPECT_GT(OffsetZ(), -1) << "frame " << frame;
        previous = OffsetZ();
    }
    Step();
    EXPECT_FLOAT_EQ(OffsetZ(), -1);

    // A pause holds it where it is (the first paused frame still writes the step reached before it).
    Step(3);
    Engine::Time::SetTimeScale(0);
    Step();
    const float held = OffsetZ();
    ASSERT_GT(held, -1);
    Step(20);
    EXPECT_FLOAT_EQ(OffsetZ(), held);
    Engine::Time::SetTimeScale(1);

    // Frames 6 to 8 were spent before the pause; the return completes in frame 17.
    Step(8);
    EXPECT_LT(OffsetZ(), 0);
    Step();
    EXPECT_FLOAT_EQ(OffsetZ(), 0);
    Step(5);
    EXPECT_FLOAT_EQ(OffsetZ(), 0);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CameraShakes, ASecondShakeGoesOnFromThePresentOffsetAtTheMatchingPointOfItsZoomIn) {
    const auto first = Kick(-1, 0.09f, 0.19f);
    const auto second = Kick(-2, 0.09f, 0.19f);
    shaker->StartShake(&first, Engine::Vector3());
    Step(3);
    const float present = OffsetZ();
    ASSERT_LT(present, -0.5f);

    shaker->StartShake(&second, Engine::Vector3());
    EXPECT_NEAR(OffsetZ(), present, 1e-5f);

    // The present offset is 0.28 of the new peak, so its zoom-in is already 0.025 s along and the
    // peak comes two frames sooner than from rest; the first shake no longer writes.
    Step(2);
    EXPECT_GT(OffsetZ(), -2);
    EXPECT_LT(OffsetZ(), present);
    Step();
    EXPECT_FLOAT_EQ(OffsetZ(), -2);
}

TEST_F(CameraShakes, ANonPositiveTimeLogsTheErrorAndLeavesTheCameraAtRest) {
    struct Case {
        const char* name;
        float offsetTime;
        float returnTime;
    };
    for (const Case& c :
         {Case{"no return time", 0.1f, 0}, Case{"no offset time", 0, 0.2f}, Case{"negative", -1, 0.2f}}) {
        SCOPED_TRACE(c.name);
        Engine::Log::ClearCapture();
        const auto running = Kick(-1, 0.09f, 0.19f);
        shaker->StartShake(&running, Engine::Vector3());
        Step(3);
        ASSERT_LT(OffsetZ(), 0);

        const auto broken = Kick(-1, c.offsetTime, c.returnTime);
        shaker->StartShake(&broken, Engine::Vector3());

        EXPECT_THAT(Errors(), ElementsAre("Offset time should be greater than 0!"));
        EXPECT_FLOAT_EQ(OffsetZ(), 0);
        Step(10);
        EXPECT_FLOAT_EQ(OffsetZ(), 0);
    }
}

TEST_F(CameraShakes, AZeroOffsetPlaysNothingAndNothingComesOfEmptyOrUnknownConfigs) {
    const auto still = Kick(0, 0.09f, 0.19f);
    shaker->StartShake(&still, Engine::Vector3());
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        EXPECT_TRUE(std::isfinite(OffsetZ()));
        EXPECT_FLOAT_EQ(OffsetZ(), 0);
    }

    const OtherShake other;
    shaker->StartShake(nullptr, Engine::Vector3());
    shaker->StartShake(&other, Engine::Vector3());
    EXPECT_EQ(live->GetObject().GetComponent<Engine::ImpulseListener>(), nullptr);
    EXPECT_EQ(Engine::CameraImpulses::ActiveCount(), 0u);
    EXPECT_EQ(shaker->StartedShakes(), 1) << "only a shake of a known kind counts as started";
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(CameraShakes, AnImpulseShakeGivesTheLiveCameraAListenerAndRaisesOneImpulseDownward) {
    Testing::ContentFolder content;
    content.Write("shakes/Blast", R"({"type": "ImpulseDefinition", "Duration": 0.2})");
    content.Write("shakes/Rumble",
                  R"({"type": "NoiseProfile", "position": [{"frequency": 5, "amplitude": [1, 0, 0]}]})");
    content.Write("shakes/Tremor", R"({"type": "NoiseProfile"})");
    content.Write(
        "shakes/Explosion",
        R"({"type": "ImpulseShakeConfig", "ImpulseDefinition": "shakes/Blast", "SecondaryNoise": "shakes/Rumble"})");
    content.Write(
        "shakes/Quake",
        R"({"type": "ImpulseShakeConfig", "ImpulseDefinition": "shakes/Blast", "SecondaryNoise": "shakes/Tremor"})");
    const auto* explosion = Engine::AssetDatabase::Load<MainProject::BaseShakeConfig>("shakes/Explosion");
    const auto* quake = Engine::AssetDatabase::Load<MainProject::BaseShakeConfig>("shakes/Quake");
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(quake, nullptr);

    shaker->StartShake(explosion, Engine::Vector3(3, 0, 0));

    const auto* listener = live->GetObject().GetComponent<Engine::ImpulseListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_FLOAT_EQ(listener->Gain, 1);
    EXPECT_FALSE(listener->Use2DDistance);
    EXPECT_TRUE(listener->UseCameraSpace);
    EXPECT_TRUE(listener->ApplyAfterNoise);
    EXPECT_EQ(listener->ChannelMask, 1);
    EXPECT_EQ(listener->Reaction.SecondaryNoise,
              Engine::AssetDatabase::Load<Engine::NoiseProfile>("shakes/Rumble"));
    EXPECT_FLOAT_EQ(listener->Reaction.AmplitudeGain, 2);
    EXPECT_FLOAT_EQ(listener->Reaction.FrequencyGain, 1);
    EXPECT_FLOAT_EQ(listener->Reaction.Duration, 1);
    EXPECT_EQ(listener->Reaction.NoiseOffsets, Engine::Vector3());
    EXPECT_EQ(Engine::CameraImpulses::ActiveCount(), 1u);

    // The impulse points down: the camera dips while it lasts.
    Step();
    EXPECT_LT(live->FinalPosition().y, live->GetTransform().Position().y);

    // A listener already there keeps its own settings and only takes the new noise; impulses overlap.
    auto* tuned = live->GetObject().GetComponent<Engine::ImpulseListener>();
    tuned->Gain = 0.5f;
    shaker->StartShake(quake, Engine::Vector3());
    EXPECT_EQ(live->GetObject().GetComponents<Engine::ImpulseListener>().size(), 1u);
    EXPECT_FLOAT_EQ(tuned->Gain, 0.5f);
    EXPECT_EQ(tuned->Reaction.SecondaryNoise,
              Engine::AssetDatabase::Load<Engine::NoiseProfile>("shakes/Tremor"));
    EXPECT_EQ(Engine::CameraImpulses::ActiveCount(), 2u);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
