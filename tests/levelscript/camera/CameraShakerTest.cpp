#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "levelscript/camera/CamRotationExtension.h"
#include "levelscript/camera/CameraShaker.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Methods.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using ::testing::IsEmpty;

// A noise shake with the default strength (4, 0.07) over the default 0.4 s, fading linearly from full
// to nothing, bound the way an interface button or animation event would call it.
class NoiseShake : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Shaker", R"({"type": "Template", "root": {"name": "Shaker", "components": [
            {"type": "CameraShaker", "shakeCurve": {"keys": [
                {"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}]}}]}})");
        Make("Main Camera").AddComponent<Engine::CameraBrain>();
        shaker = &Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Shaker"));
    }

    void Shake() { ASSERT_EQ(Engine::Methods::InvokeOnObject(*shaker, "ShakeCamera"), 1); }

    Testing::ContentFolder content;
    Engine::SceneObject* shaker = nullptr;
};

TEST_F(NoiseShake, TheLiveCamerasNoiseGainsFollowTheCurveAndEndAtZero) {
    auto& live = Make("GameplayCam").AddComponent<Engine::VirtualCamera>();
    Step();

    Shake();
    EXPECT_FLOAT_EQ(live.Noise.AmplitudeGain, 4);
    EXPECT_FLOAT_EQ(live.Noise.FrequencyGain, 0.07f);

    Step(12);  // half way through
    EXPECT_NEAR(live.Noise.AmplitudeGain, 2, 1e-3f);
    EXPECT_NEAR(live.Noise.FrequencyGain, 0.035f, 1e-4f);

    Step(14);
    EXPECT_FLOAT_EQ(live.Noise.AmplitudeGain, 0);
    EXPECT_FLOAT_EQ(live.Noise.FrequencyGain, 0);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(NoiseShake, ANewShakeLeavesThePreviousCameraAtRestAndAnInactiveShakerShakesNothing) {
    auto& first = Make("FirstCam").AddComponent<Engine::VirtualCamera>();
    Step();
    Shake();
    Step(6);
    ASSERT_GT(first.Noise.AmplitudeGain, 0);

    auto& second = Make("SecondCam").AddComponent<Engine::VirtualCamera>();
    second.Priority = first.Priority + 1;
    Step();
    Shake();
    EXPECT_FLOAT_EQ(first.Noise.AmplitudeGain, 0) << "not frozen mid-shake";
    EXPECT_FLOAT_EQ(first.Noise.FrequencyGain, 0);
    EXPECT_FLOAT_EQ(second.Noise.AmplitudeGain, 4);
    Step(30);
    EXPECT_FLOAT_EQ(second.Noise.AmplitudeGain, 0);

    // No routine could fade the gains back, so they are not raised at all.
    second.Noise.AmplitudeGain = 1;
    shaker->SetActive(false);
    Shake();
    Step(30);
    EXPECT_FLOAT_EQ(second.Noise.AmplitudeGain, 1);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(NoiseShake, AFreeLookCameraIsNotShaken) {
    auto& live = Make("Orbit").AddComponent<Engine::FreeLookCamera>();
    live.Noise.AmplitudeGain = 1;
    Step();

    Shake();
    Step(5);

    EXPECT_FLOAT_EQ(live.Noise.AmplitudeGain, 1);
    EXPECT_FLOAT_EQ(live.Noise.FrequencyGain, 1);
}

// The rotation add-on of a free-look camera asks for a right turn by itself: a quarter circle once.
TEST_F(NoiseShake, TheRotationAddOnTurnsItsFreeLookCameraAQuarterToTheRightOnce) {
    Engine::SceneObject& orbit = Make("Orbit");
    auto& camera = orbit.AddComponent<Engine::FreeLookCamera>();
    camera.XAxisValue = 20;
    auto& turn = orbit.AddComponent<MainProject::CamRotationExtension>();
    using Direction = MainProject::CamRotationExtension::RotationDirection;

    Step();  // the pipeline makes the camera known only after this frame's updates
    EXPECT_FLOAT_EQ(camera.XAxisValue, 20);
    EXPECT_EQ(turn.Request().Direction, Direction::None);

    Step();
    EXPECT_EQ(turn.Request().Direction, Direction::Right);
    EXPECT_FLOAT_EQ(turn.Request().TargetRotation, -70);
    EXPECT_LT(camera.XAxisValue, 20);
    EXPECT_GT(camera.XAxisValue, 20 - 10.0f / 60.0f - 1e-4f);  // no faster than 10 degrees a second
    EXPECT_FALSE(turn.Request().Complete);

    Step(60 * 12);
    EXPECT_NEAR(camera.XAxisValue, -70, 1);
    EXPECT_TRUE(turn.Request().Complete);
    EXPECT_FLOAT_EQ(turn.Request().TargetRotation, -70);

    turn.RequestRotation(Direction::None);
    EXPECT_EQ(turn.Request().Direction, Direction::None);
    EXPECT_FALSE(turn.Request().Complete);
}

}  // namespace
