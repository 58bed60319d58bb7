#include <gtest/gtest.h>

#include "platform/camera/CameraImpulse.h"
#include "platform/camera/NoiseProfile.h"
#include "platform/camera/VirtualCamera.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector3;

// A 0.1 s impulse (shaking for 0.2 s) heard by a listener whose secondary noise lasts its reaction's
// duration. Frames are 1/60 s of real time, the camera system's clock.
class ImpulseReactionTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        noise.Position = {Engine::NoiseProfile::Layer{3, Vector3(1, 1, 1)}};
        noise.Rotation = {Engine::NoiseProfile::Layer{4, Vector3(2, 2, 2)}};
        impulse.Duration = 0.1f;
        listener = &Make("Cam").AddComponent<Engine::ImpulseListener>();
        listener->Reaction.SecondaryNoise = &noise;
    }

    // How far the listener moves and turns the camera now.
    float Shake() const {
        Vector3 shift;
        Vector3 turn;
        listener->Displacement(Vector3(), Engine::Quaternion::Identity(), shift, turn);
        return shift.Magnitude() + turn.Magnitude();
    }

    Engine::NoiseProfile noise;
    Engine::ImpulseDefinition impulse;
    Engine::ImpulseListener* listener = nullptr;
};

TEST_F(ImpulseReactionTest, TheSecondaryNoisePlaysForTheReactionsDurationAfterTheImpulseEnds) {
    struct Case {
        const char* name;
        float duration;
        bool shakingAtHalfASecond;
    };
    for (const Case& c : {Case{"one second", 1, true}, Case{"a third of a second", 0.3f, false},
                          Case{"as long as the impulse", 0, false}}) {
        SCOPED_TRACE(c.name);
        Engine::CameraImpulses::Reset();
        listener->Reaction.Duration = c.duration;
        impulse.GenerateImpulseAt(Vector3(), Vector3(0, -1, 0));
        Step();
        EXPECT_GT(Shake(), 1e-3f);

        Step(30);  // about 0.5 s: the impulse itself is over
        EXPECT_EQ(Shake() > 1e-3f, c.shakingAtHalfASecond);

        Step(40);  // past 1 s: everything has played out
        EXPECT_FLOAT_EQ(Shake(), 0);
        EXPECT_EQ(Engine::CameraImpulses::ActiveCount(), 0u);
    }
}

}  // namespace
