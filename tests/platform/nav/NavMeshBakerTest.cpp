/*
 * These tests bake a navigation mesh from colliders on a flat ground and query it for points and
 * paths. One set of cases builds the same 6 x 4 x 6 house in different ways and expects its inside
 * to be closed while the roof and the street stay walkable; the other checks that low or tilted
 * boxes keep their tops. Each case adds its shape, bakes, queries and then destroys the shape, so
 * that the next bake starts from the bare ground.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "support/TestWorld.h"

namespace {

using Engine::BoxCollider;
using Engine::NavMesh;
using Engine::NavMeshHit;
using Engine::NavMeshPath;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float ROOF = 4.0f;             // every house below is 6 x 4 x 6 world units, standing on the ground
constexpr float CELL_TOLERANCE = 0.35f;  // Recast works in 0.2 m cells

/// A 40 x 40 ground box with its top at y = 0 and one house in the middle.
class NavHouse : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().Size = {40, 1, 40};
    }

    // Creates the object without a collider, its centre at half the roof height so that a centred
    // shape stands on the ground. Each case's `build` adds the shape and may move or turn the
    // object first.
    SceneObject& House(float yawDegrees) {
        SceneObject& house = Make("House");
        house.GetTransform().SetPosition({0, ROOF / 2, 0});
        house.GetTransform().SetEulerAngles({0, yawDegrees, 0});
        return house;
    }

    /// A point of the house's floor (or roof) `x`, `z` from its middle along its own sides.
    Vector3 OnHouse(float x, float z, float height) const {
        // Only the offset is turned, by the fixture's `yaw`; the house stands at x = z = 0, so
        // nothing more is added than the height. With yaw 0, OnHouse(1.5, 1, 0.1) is (1.5, 0.1,
        // 1).
        return Quaternion::Euler({0, yaw, 0}) * Vector3(x, 0, z) + Vector3(0, height, 0);
    }

    // Must equal the angle given to House, or OnHouse would give points for a differently turned
    // house.
    float yaw = 0.0f;
};

TEST_F(NavHouse, NothingInsideIsNavigableAndTheRoofAndStreetStayWalkable) {
    const struct {
        const char* name;
        float yaw;
        std::function<void(SceneObject&)> build;
    } cases[] = {
        {"box", 0,
         [](SceneObject& h) {
             h.AddComponent<BoxCollider>().Size = {6, ROOF, 6};
         }},
        {"turned box", 30,
         [](SceneObject& h) {
             h.AddComponent<BoxCollider>().Size = {6, ROOF, 6};
         }},
        {"box off its object's centre", 0,
         [](SceneObject& h) {
             // The object drops to the ground and Center lifts the box by 2, so it fills the same
             // space as the plain box.
             h.GetTransform().SetPosition({0, 0, 0});
             BoxCollider& box = h.AddComponent<BoxCollider>();
             box.Size = {6, ROOF, 6};
             box.Center = {0, ROOF / 2, 0};
         }},
        {"box lying on its side", 0,
         [](SceneObject& h) {
             // A quarter turn about x swaps the box's y and z, so a size of 6 x 6 x 4 stands 6 x 4
             // x 6 in the world.
             h.GetTransform().SetEulerAngles({90, 0, 0});
             h.AddComponent<BoxCollider>().Size = {6, 6, ROOF};
         }},
        {"mirrored cube mesh", 0,
         [](SceneObject& h) {
             // The negative x scale mirrors the mesh, which reverses the winding of its triangles
             // in world space.
             h.GetTransform().SetLocalScale({-6, ROOF, 6});
             h.AddComponent<Engine::MeshCollider>().Mesh = "Cube";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        yaw = c.yaw;
        SceneObject& house = House(c.yaw);
        c.build(house);
        ASSERT_TRUE(NavMesh::Build());

        NavMeshHit hit;
        // The points lie at least 1.5 units from the nearest wall, so with a reach of 0.5 the
        // street is out of range and a hit would have to be indoors.
        for (const Vector3 floor :
             {OnHouse(0, 0, 0.1f), OnHouse(1.5f, 1.5f, 0.1f), OnHouse(-1.5f, 1, 0.1f)}) {
            EXPECT_FALSE(NavMesh::SamplePosition(floor, hit, 0.5f))
                << "indoor point at " << hit.Position.x << ", " << hit.Position.y << ", " << hit.Position.z;
        }
        // The nearest point to the middle of the floor lies out on the street, never indoors.
        if (NavMesh::SamplePosition(OnHouse(0, 0, 0.1f), hit, 4.0f)) {
            EXPECT_TRUE(hit.Position.y > ROOF - CELL_TOLERANCE || hit.Position.SqrMagnitude() > 3.0f * 3.0f)
                << "indoor point at " << hit.Position.x << ", " << hit.Position.y << ", " << hit.Position.z;
        }

        ASSERT_TRUE(NavMesh::SamplePosition(OnHouse(0, 0, ROOF + 0.3f), hit, 0.5f));
        EXPECT_NEAR(hit.Position.y, ROOF, CELL_TOLERANCE);
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(OnHouse(-1.5f, -1.5f, ROOF), OnHouse(1.5f, 1.5f, ROOF), path))
            << "the roof is walkable from side to side";
        // The straight line between these points runs through the house, so the path has to bend
        // around it.
        EXPECT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, path))
            << "the street goes round the house";

        // The house must be gone before the next case bakes, or two would stand on the same spot.
        SceneObject::Destroy(house);
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(NavHouse, LowAndTiltedBoxesKeepTheirWalkableTops) {
    const struct {
        const char* name;
        Vector3 position;
        Vector3 euler;
        Vector3 size;
        // A point on the top face above the box's centre: 0.15 + 0.15 = 0.3 for the kerb, and
        // about 0.5 + 0.2 / cos 15° = 0.7 for the ramp.
        Vector3 onTop;
    } cases[] = {
        {"kerb", {0, 0.15f, 0}, {0, 0, 0}, {6, 0.3f, 6}, {0, 0.3f, 0}},
        {"ramp", {0, 0.5f, 0}, {0, 0, 15}, {8, 0.4f, 6}, {0, 0.7f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& box = Make(c.name);
        box.GetTransform().SetPosition(c.position);
        box.GetTransform().SetEulerAngles(c.euler);
        box.AddComponent<BoxCollider>().Size = c.size;
        ASSERT_TRUE(NavMesh::Build());

        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(c.onTop + Vector3(0, 0.2f, 0), hit, 0.5f));
        EXPECT_NEAR(hit.Position.y, c.onTop.y, CELL_TOLERANCE);

        SceneObject::Destroy(box);
        Step();
    }
}

}  // namespace
