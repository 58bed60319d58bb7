/*
 * Checks where a camera's view meets the ground, and how the camera is moved so that its view
 * lands on a chosen point. The cases share one camera whose 45-degree pitch makes drop and forward
 * travel equal, which keeps the expected positions easy to work out.
 */
#include <gtest/gtest.h>

#include "frame/helpers/CameraExtensions.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector3;
using Helpers::CameraExtensions;

class FrameCameraExtensions : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        camera = &Make("camera").GetTransform();
        // 10 up and looking down at 45 degrees toward +z: the view meets the ground at (0, 0, 10).
        camera->SetPosition({0, 10, 0});
        camera->SetEulerAngles({45, 0, 0});
    }

    Engine::Transform* camera = nullptr;
};

TEST_F(FrameCameraExtensions, GroundPointIsWhereTheViewMeetsYZero) {
    EXPECT_EQ(CameraExtensions::GetGroundCameraPosition(camera), Vector3(0, 0, 10));
    // A negative pitch looks upward, so no ground point exists and zero is returned, as for a null
    // camera.
    camera->SetEulerAngles({-10, 0, 0});
    EXPECT_EQ(CameraExtensions::GetGroundCameraPosition(camera), Vector3::Zero()) << "looking up misses";
    EXPECT_EQ(CameraExtensions::GetGroundCameraPosition(nullptr), Vector3::Zero());
}

TEST_F(FrameCameraExtensions, ReposKeepsTheViewDirectionAndItsDistanceToThePointsPlane) {
    const Vector3 look(5, 2, 5);
    // The view drops 8 from height 10 to the point's plane at y = 2 and so travels 8 along z,
    // meeting it at (0, 2, 8). Shifting the camera by (5, 2, 5) - (0, 2, 8) = (5, 0, -3) gives (5,
    // 10, -3).
    EXPECT_EQ(CameraExtensions::GetReposCameraPosition(camera, look), Vector3(5, 10, -3));
    CameraExtensions::ReposCamera(camera, look);
    EXPECT_EQ(camera->Position(), Vector3(5, 10, -3));

    camera->SetEulerAngles({-10, 0, 0});
    CameraExtensions::ReposCamera(camera, look);
    EXPECT_EQ(camera->Position(), Vector3(5, 10, -3)) << "no move when the view misses";
    EXPECT_EQ(CameraExtensions::GetReposCameraPosition(camera, look), Vector3(5, 10, -3));
    EXPECT_EQ(CameraExtensions::GetReposCameraPosition(nullptr, look), Vector3::Zero());
}

}  // namespace
