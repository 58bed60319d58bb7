/*
 * Gives the flight tests a world in which a small Coin template can be loaded, and one check for
 * where an item stands. SetUp runs the base world first, then writes the template text, then loads
 * it, so a fixture with its own SetUp has to call this one before it uses coin.
 */
#pragma once

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace FlightTesting {

constexpr float FRAME = 1.0f / 60.0f;

/// A world with a pooled "Coin" template to fly.
class FlightTestWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Coin", R"({"type": "Template", "root": {"name": "Coin"}})");
        coin = Engine::AssetDatabase::Load<Engine::Template>("templates/Coin");
        // A fatal failure here makes gtest skip the test body, so the tests can use coin without a
        // null check.
        ASSERT_NE(coin, nullptr);
    }

    static Shared::ObjectsPool& Pool() { return MainProject::InGameContext::LevelObjectsPool(); }

    static void ExpectPlaced(const Engine::SceneObject& item, Engine::Vector3 position, Engine::Vector3 euler,
                             float scale) {
        const Engine::Transform& transform = item.GetTransform();
        EXPECT_NEAR(Engine::Vector3::Distance(transform.Position(), position), 0, 1e-4f)
            << transform.Position().x << ", " << transform.Position().y << ", " << transform.Position().z;
        EXPECT_EQ(transform.Rotation(), Engine::Quaternion::Euler(euler));
        EXPECT_NEAR(transform.LocalScale().x, scale, 1e-5f);
        EXPECT_NEAR(transform.LocalScale().z, scale, 1e-5f);
    }

    Testing::ContentFolder content;
    const Engine::Template* coin = nullptr;
};

}  // namespace FlightTesting
