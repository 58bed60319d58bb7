/*
 * Checks when a NavMeshSurface component bakes the global NavMesh and when it takes it away again.
 * The first frame after the component is added starts the bake, and destroying its object drops
 * the mesh, unless another bake has replaced it. Step() runs the frame that starts and destroys
 * wait for.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace {

using Engine::NavMesh;

class NavMeshSurfaceTest : public Testing::TestWorld {
protected:
    void MakeGround() {
        Engine::SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {20, 1, 20};
    }
};

TEST_F(NavMeshSurfaceTest, BakesAtStartAndDropsTheMeshWithTheLevel) {
    MakeGround();
    Engine::SceneObject& level = Make("Level");
    Engine::NavMeshSurface& surface = level.AddComponent<Engine::NavMeshSurface>();
    surface.Settings.AgentRadius = 2.0f;
    EXPECT_FALSE(NavMesh::IsBuilt()) << "the bake waits for the start, when the level's objects exist";

    Step();
    ASSERT_TRUE(NavMesh::IsBuilt());
    Engine::NavMeshHit hit;
    // The ground ends at x = 10, so a 2 m agent stops at 8. That is 3 m from the point, within the
    // search radius of 4.
    ASSERT_TRUE(NavMesh::SamplePosition({11, 0, 0}, hit, 4.0f));
    EXPECT_NEAR(hit.Position.x, 8.0f, 0.35f) << "the surface's own agent settings are used";

    Engine::SceneObject::Destroy(level);
    Step();
    EXPECT_FALSE(NavMesh::IsBuilt());
}

TEST_F(NavMeshSurfaceTest, LeavesALaterBakeAlone) {
    MakeGround();
    Engine::SceneObject& level = Make("Level");
    level.AddComponent<Engine::NavMeshSurface>();
    Step();
    // This mesh did not come from the surface, so the surface's end must leave it standing.
    ASSERT_TRUE(NavMesh::Build());

    Engine::SceneObject::Destroy(level);
    Step();
    EXPECT_TRUE(NavMesh::IsBuilt());
}

}  // namespace
