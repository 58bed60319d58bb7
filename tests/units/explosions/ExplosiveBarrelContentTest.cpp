/*
 * Plays the shipped fire props through one whole chain: a burning source heats a barrel, the
 * barrel goes inactive, and the crate beside it gains speed. Place takes its instances from the
 * object pool of the current game context, so SetUp creates that context after the base world, and
 * TearDown drops it while the base world still stands. The test then steps frame by frame until
 * the barrel is gone or a frame limit is reached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "units/fire/FlammableObject.h"

namespace {

using Engine::Vector3;
using MainProject::FirePart::FlameState;
using MainProject::FirePart::FlammableObject;

// The game's own fire props: a fire source sets a barrel alight, the barrel blows up once and throws
// the crate beside it.
class ExplosiveBarrelContentTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    }
    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    Engine::SceneObject& Place(const char* path, Vector3 position) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(path);
        EXPECT_NE(source, nullptr) << path;
        return *MainProject::InGameContext::Current->ObjectsPool->Pop(source, position,
                                                                      Engine::Quaternion::Identity());
    }
};

TEST_F(ExplosiveBarrelContentTest, AFireSourceSetsOffTheBarrelWhichBlowsUpAndThrowsTheCrate) {
    Engine::SceneObject& ground = Make("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    // The box is 1 high and centred at y -0.5, so its top lies at y 0, the height at which the
    // props are placed.
    ground.AddComponent<Engine::BoxCollider>().Size = {20, 1, 20};
    Engine::SceneObject& source = Place("props/fire/FireSource", {0, 0, 0});
    Engine::SceneObject& barrel = Place("props/explosive/ExplosiveBarrel", {2, 0, 0});
    Engine::SceneObject& crate = Place("props/fire/WoodenCrate", {3.5f, 0, 0});
    ASSERT_EQ(source.GetComponent<FlammableObject>()->FlameState(), FlameState::OnFire);
    auto* barrelFire = barrel.GetComponent<FlammableObject>();
    auto* crateBody = crate.GetComponent<Engine::Rigidbody>();
    barrelFire->SetHeatLevel(25);

    int frames = 0;
    // The limit of 1800 frames, 30 seconds at 60 a second, turns a barrel that fails to go off
    // into a failed expectation below instead of an endless loop.
    while (barrel.IsActiveSelf() && frames < 60 * 30) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(barrel.IsActiveSelf());
    EXPECT_GT(frames, 60 * 10);  // five seconds to catch fire, ten more to reach the top
    // The barrel stands at x 2 and the crate at x 3.5, so a push away from the barrel points along
    // positive x.
    EXPECT_GT(crateBody->Velocity().x, 0);
    EXPECT_LT(crateBody->Velocity().y, 0);
    EXPECT_TRUE(source.IsActiveSelf());
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors()[0]);
}

}  // namespace
