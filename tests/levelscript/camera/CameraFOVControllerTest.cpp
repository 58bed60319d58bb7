#include <gtest/gtest.h>

#include "citylife/cars/ICarMoveSpeed.h"
#include "levelscript/camera/CameraFOVController.h"
#include "platform/camera/VirtualCamera.h"
#include "support/TestWorld.h"

namespace {

using MainProject::CameraFOVController;

class CameraTestSpeed : public Engine::Component, public MainProject::ICarMoveSpeed {
public:
    float Speed = 0;
    float MoveSpeed() const override { return Speed; }
    Engine::Vector3 MoveVelocity() const override { return Engine::Vector3(0, 0, Speed); }
};

// A car camera with the default settings (0.1 degrees per unit of speed, smoothness 5) and a 60-degree lens.
class CarCameraLens : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& holder = Make("CarCam");
        camera = &holder.AddComponent<Engine::VirtualCamera>();
        camera->FieldOfView = 60;
        lens = &holder.AddComponent<CameraFOVController>();
        car = &Make("Car").AddComponent<CameraTestSpeed>();
        Step();
    }

    Engine::VirtualCamera* camera = nullptr;
    CameraFOVController* lens = nullptr;
    CameraTestSpeed* car = nullptr;
};

TEST_F(CarCameraLens, ThirtyUnitsPerSecondDriveTheLensTowardThreeDegreesWider) {
    car->Speed = 30;
    lens->SetTarget(&car->GetObject());

    Step();
    // One frame closes 5/60 of the gap to 63.
    EXPECT_NEAR(camera->FieldOfView, 60 + 3 * (5.0f / 60.0f), 1e-4f);

    Step(180);
    EXPECT_NEAR(camera->FieldOfView, 63, 1e-3f);

    car->Speed = 0;
    Step(180);
    EXPECT_NEAR(camera->FieldOfView, 60, 1e-3f);
}

TEST_F(CarCameraLens, ANewTargetPutsTheLensBackAtOnceAndAResetFreezesIt) {
    car->Speed = 30;
    lens->SetTarget(&car->GetObject());
    Step(30);
    const float widened = camera->FieldOfView;
    ASSERT_GT(widened, 61);

    lens->Reset();
    Step(30);
    EXPECT_FLOAT_EQ(camera->FieldOfView, widened);

    // A unit on foot has no car speed: the lens snaps back and stays.
    lens->SetTarget(&Make("Walker"));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60);
    Step(30);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60);

    lens->SetTarget(nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60);
}

}  // namespace
