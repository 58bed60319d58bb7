/*
 * Feeds movement values to a dust controller on a car with two child particle systems and checks
 * when each of them plays. The drift test reads the answer right after a single call, while the
 * puff test runs frames between its calls because the puff goes out with a delay. Both tests start
 * from the same car, which has already run one frame.
 */
#include <gtest/gtest.h>

#include "citylife/cars/CarDustController.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using MainProject::CarDustController;

class CarDustControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& car = Make("Car");
        puff = &Make("Puff", &car).AddComponent<Engine::ParticleSystem>();
        drift = &Make("Drift", &car).AddComponent<Engine::ParticleSystem>();
        dust = &car.AddComponent<CarDustController>();
        dust->startParticle = puff;
        dust->driftParticles = {drift};
        Step();
    }

    Engine::ParticleSystem* puff = nullptr;
    Engine::ParticleSystem* drift = nullptr;
    CarDustController* dust = nullptr;
};

TEST_F(CarDustControllerTest, DriftFollowsSteeringForwardAndBrakingBackward) {
    struct Case {
        const char* name;
        bool forward;
        float angle;
        bool breaking;
        bool drifts;
    };
    // The threshold is exclusive and ignores the sign: 45 gives no drift, while 50 and -46 do. In
    // reverse even 60 gives none, and braking drifts at angle 0.
    const Case cases[] = {
        {"forward, turning hard", true, 50, false, true},
        {"forward, turning the other way", true, -46, false, true},
        {"forward, at the threshold", true, 45, false, false},
        {"reversing while turning hard", false, 60, false, false},
        {"released input while braking", false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dust->ProceedMovement(c.forward, c.angle, 10.0f, c.breaking);
        EXPECT_EQ(dust->DriftParticlesState(), c.drifts);
        EXPECT_EQ(drift->IsPlaying(), c.drifts);
    }
}

TEST_F(CarDustControllerTest, ThePuffBurnsWhileSlowAndGoesOutHalfASecondAfterPassingTheSpeed) {
    for (int step = 0; step < 60; ++step) {
        dust->ProceedMovement(true, 0, 2.0f, false);
        Step();
    }
    EXPECT_TRUE(puff->IsPlaying()) << "restarted at every slow step, it never went out";
    dust->ProceedMovement(true, 0, 5.0f, false);
    Step(24);  // 0.4 s
    EXPECT_TRUE(puff->IsPlaying());
    // These 12 frames bring the total to 36, or 0.6 s, just past the half second.
    Step(12);
    EXPECT_FALSE(puff->IsPlaying());
    EXPECT_FALSE(dust->EngineParticlesState());
}

}  // namespace
}  // namespace Testing
