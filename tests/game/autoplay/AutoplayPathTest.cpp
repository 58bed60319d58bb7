/*
 * Checks the route an autoplayer walks: straight at the target without a navigation mesh, and
 * round obstacles corner by corner with one. The path object remembers its route between calls, so
 * a test that jumps to a new place resets it first.
 */
#include <gtest/gtest.h>

#include "game/autoplay/AutoplayPath.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector3;
using MainProject::Autoplay::AutoplayPath;

/// A 40 x 40 ground with a wall across the way from the west to the east, from z -6 to 6.
class AutoplayPathTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        // Half the box's height of 1 below zero, so the walkable top lies at y 0, where the wall's
        // foot also stands.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
        Engine::SceneObject& wall = Make("Wall");
        wall.GetTransform().SetPosition({0, 1, 0});
        wall.AddComponent<Engine::BoxCollider>().Size = {1, 2, 12};
    }
    void TearDown() override {
        // The mesh is shared by the whole process, and the test without a mesh relies on finding
        // none.
        Engine::NavMesh::Clear();
        TestWorld::TearDown();
    }

    AutoplayPath way;
};

TEST_F(AutoplayPathTest, WithoutAMeshTheWayIsStraightAtTheTarget) {
    EXPECT_EQ(way.NextPoint({-8, 0, 0}, {8, 0, 0}), Vector3(8, 0, 0));
}

TEST_F(AutoplayPathTest, TheWayGoesRoundTheWallCornerByCornerAndEndsAtTheTarget) {
    ASSERT_TRUE(Engine::NavMesh::Build());
    const Vector3 target(8, 0, 0);
    Vector3 at(-8, 0, 0);
    const Vector3 first = way.NextPoint(at, target);
    EXPECT_GT(std::abs(first.z), 6.0f) << "round an end of the wall, not into it";
    EXPECT_LT(std::abs(first.x), 1.5f);

    at = Vector3(first.x, 0, first.z);  // arrived at the corner: the next one is taken
    const Vector3 next = way.NextPoint(at, target);
    EXPECT_NE(next, first);
    EXPECT_GT(next.x, first.x);

    way.Reset();
    EXPECT_EQ(way.NextPoint({6, 0, 1}, target), target) << "past the wall, straight on";
    // The ground ends at 20 on both axes.
    EXPECT_EQ(way.NextPoint({6, 0, 1}, {30, 0, 30}), Vector3(30, 0, 30)) << "a target off the mesh";
}

}  // namespace
