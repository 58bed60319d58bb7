/*
 * Checks the door rig of a car: where its entry and seat points lie in the world, which door is
 * nearer to a position, and how the doors swing. The geometry is read without running frames,
 * while the door test starts a tween, steps past its end and reads the door's local yaw.
 */
#include <gtest/gtest.h>

#include "citylife/cars/CarInteractionHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Vector3;
using MainProject::CarInteractionHelper;

class CarInteractionHelperTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& car = Make("Car");
        car.GetTransform().SetPositionAndRotation({10, 0, 5}, Engine::Quaternion::Euler({0, 90, 0}));
        rig = &car.AddComponent<CarInteractionHelper>();
        rig->leftDoor.target = &Make("LeftDoor", &car);
        rig->rightDoor.target = &Make("RightDoor", &car);
        rig->openDoorTime = 0.5f;
        rig->closeDoorTime = 0.5f;
    }

    // Brings the yaw into the range above -180 up to 180, so that a door turned to 350 degrees
    // reads as -10 and can be compared with a negative opening angle.
    float DoorYaw(bool right) const {
        const MainProject::CarDoorController& door = right ? rig->rightDoor : rig->leftDoor;
        const float yaw = door.target.Get()->GetTransform().LocalEulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    CarInteractionHelper* rig = nullptr;
};

TEST_F(CarInteractionHelperTest, PointsFollowTheCarsTurnAndTiesTakeTheLeftDoor) {
    // Turned 90 degrees, the car's right is world -z and its forward world +x.
    rig->carInLeftOffset = {-1.5f, 7.0f, 0.5f};
    rig->carInRightOffset = {1.5f, 0.0f, 0.5f};
    // Unlike the entry points, the seat keeps its height: 0.2 forward and 0.4 to the left of (10,
    // 0, 5) gives (10.2, 0.6, 5.4).
    rig->sitPositionOffset = {-0.4f, 0.6f, 0.2f};
    EXPECT_LT((rig->LeftOffset() - Vector3(10.5f, 0, 6.5f)).Magnitude(), 1e-4f)
        << "y of an entry offset is unused";
    EXPECT_LT((rig->RightOffset() - Vector3(10.5f, 0, 3.5f)).Magnitude(), 1e-4f);
    EXPECT_LT((rig->SitOffset() - Vector3(10.2f, 0.6f, 5.4f)).Magnitude(), 1e-4f);

    struct Case {
        const char* name;
        Vector3 at;
        bool right;
    };
    // The doors' points are at z 6.5 and 3.5. From z 2 the right one is 1.5 away and the left 4.5;
    // from z 5 both are 1.5 away.
    const Case cases[] = {
        {"by the right door", {10.5f, 0, 2}, true},
        {"by the left door", {10.5f, 0, 8}, false},
        {"at equal distance", {10.5f, 0, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rig->IsRightDoorClosest(c.at), c.right);
    }
}

TEST_F(CarInteractionHelperTest, DoorsTweenOnlyOnAChangeOfState) {
    rig->OpenDoor(true);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);
    // One second, twice the door time.
    Step(60);
    EXPECT_NEAR(DoorYaw(true), rig->openAngleRight, 0.01f);
    EXPECT_NEAR(DoorYaw(false), 0.0f, 0.01f);

    rig->OpenDoor(true);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0) << "an open door does not open again";
    rig->CloseDoor(true);
    Step(60);
    EXPECT_NEAR(DoorYaw(true), 0.0f, 0.01f);

    rig->OpenDoor(false);
    Step(60);
    EXPECT_NEAR(DoorYaw(false), rig->openAngleLeft, 0.01f);
    // The second argument is a wait before the door moves, so closing takes 0.3 s and then 0.5 s.
    rig->CloseDoor(false, 0.3f);
    Step(12);  // 0.2 s: still waiting
    EXPECT_TRUE(rig->leftDoor.isOpened);
    Step(60);
    EXPECT_FALSE(rig->leftDoor.isOpened);
    EXPECT_NEAR(DoorYaw(false), 0.0f, 0.01f);
}

}  // namespace
}  // namespace Testing
