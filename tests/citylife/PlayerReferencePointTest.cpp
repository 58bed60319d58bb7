/*
 * Checks the point that represents the player, which is pushed ahead in the direction of movement.
 * The first test feeds positions and velocities straight to Ahead. The world fixture builds a
 * context, a main camera and a player body, and its test checks which of them Current and Of
 * choose. The unit counts only once SetTarget has given it to the user controller.
 */
#include <gtest/gtest.h>

#include <memory>

#include "citylife/MovingUnit.h"
#include "citylife/PlayerReferencePoint.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"
#include "units/control/UserUnitController.h"

namespace {

using MainProject::PlayerReferencePoint;

using Testing::MovingUnit;

TEST(PlayerReferencePointTest, MovingPlayersPushThePointAheadUpToTheFullOffset) {
    struct Case {
        const char* name;
        Engine::Vector3 velocity;
        Engine::Vector3 expected;
    };
    const Engine::Vector3 at{5, 0, 5};
    // The push is the offset times speed / 10, capped at the full offset, and zero up to a speed
    // of 0.1. With offset 30, speed 5 pushes by 15, so z goes from 5 to -10; (6, 0, 8) has length
    // 10, so the full 30 splits into 18 and 24.
    const Case cases[] = {
        {"standing", {0, 0, 0}, at},
        {"just at the still speed", {0.1f, 0, 0}, at},
        {"just above the still speed", {0, 0, 0.2f}, {5, 0, 5 + 30 * 0.02f}},
        {"half speed", {0, 0, -5}, {5, 0, -10}},
        {"full speed", {10, 0, 0}, {35, 0, 5}},
        {"beyond full speed", {0, 0, 40}, {5, 0, 35}},
        {"diagonal", {6, 0, 8}, {23, 0, 29}},
    };
    for (const Case& c : cases) {
        const Engine::Vector3 point = PlayerReferencePoint::Ahead(at, c.velocity, 30);
        EXPECT_NEAR(point.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(point.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(point.z, c.expected.z, 1e-4f) << c.name;
    }
}

class PlayerReferencePointWorldTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        Engine::SceneObject& cameraObject = Make("Camera");
        cameraObject.GetTransform().SetPosition({-7, 20, -7});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->IsMain = true;
        Engine::SceneObject& body = Make("Player");
        body.GetTransform().SetPosition({3, 0, 4});
        unit = &body.AddComponent<MovingUnit>();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the context goes before the world.
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }
    MainProject::UserUnitController& User() {
        return *MainProject::InGameContext::Current->UserUnitController;
    }

    Engine::Camera* camera = nullptr;
    MovingUnit* unit = nullptr;
};

TEST_F(PlayerReferencePointWorldTest, TheLivePlayerUnitLeadsAndTheCameraStandsInWithoutOne) {
    EXPECT_EQ(PlayerReferencePoint::Current(30), Engine::Vector3(-7, 20, -7)) << "no player unit yet";

    User().SetTarget(unit->CurrentUnitProxy());
    EXPECT_EQ(PlayerReferencePoint::Current(30), Engine::Vector3(3, 0, 4)) << "standing player";
    unit->move.velocity = {0, 0, 20};
    EXPECT_EQ(PlayerReferencePoint::Current(30), Engine::Vector3(3, 0, 34)) << "running player";
    EXPECT_EQ(PlayerReferencePoint::Of(&User(), camera, 10), Engine::Vector3(3, 0, 14)) << "other offset";

    // The velocity is still set, so this also shows that the camera's position is returned without
    // a push.
    unit->alive = false;
    EXPECT_EQ(PlayerReferencePoint::Current(30), Engine::Vector3(-7, 20, -7)) << "dead player";
    // Alive again, so that only the return to the pool can explain the camera's position below.
    unit->alive = true;
    unit->ResetInObjectsPool();
    EXPECT_EQ(PlayerReferencePoint::Current(30), Engine::Vector3(-7, 20, -7)) << "unit gone to the pool";
    EXPECT_EQ(PlayerReferencePoint::Of(nullptr, nullptr, 30), Engine::Vector3()) << "nothing at all";
}

}  // namespace
