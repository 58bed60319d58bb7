/*
 * Bakes the global NavMesh from box and mesh colliders, then queries it for paths and nearest
 * points. Tests lay out a level, call NavMesh::Build, and only then use CalculatePath or
 * SamplePosition, since the mesh is a snapshot that later scene changes do not touch. The expected
 * positions follow from the level's sizes less the agent radius, with a cell of slack. The bake
 * tests cover input that gives no mesh: the build returns false, logs one error and drops any
 * earlier mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

using Engine::BoxCollider;
using Engine::MeshCollider;
using Engine::NavMesh;
using Engine::NavMeshHit;
using Engine::NavMeshPath;
using Engine::NavMeshPathStatus;
using Engine::Vector3;

// Recast works in 0.2 m cells: snapped heights and eroded edges land within about a cell of the exact value.
constexpr float CELL_TOLERANCE = 0.35f;

// Three ways to give the same 20 x 20 walkable top. The mirrored plane has a negative x scale,
// which reverses the winding of its triangles; a bake that took the winding as it stands would see
// that ground facing down.
enum class Ground { Box, Plane, MirroredPlane };

/// A 20 x 20 ground with its top at y = 0, a 2 x 3 x 10 wall across the middle and a 4 x 4 island off to
/// the side that no walk reaches.
class NavLevel : public Testing::TestWorld {
protected:
    // Places the colliders but does not bake, so a test can still change the scene or the settings
    // before it calls Build.
    void MakeLevel(Ground ground = Ground::Box) {
        if (ground == Ground::Box) {
            groundObject = &Box("Ground", {0, -0.5f, 0}, {20, 1, 20}).GetObject();
        } else {
            Engine::SceneObject& plane = Make("Ground");
            plane.AddComponent<MeshCollider>().Mesh = "Plane";
            // A scale of 2 makes the plane as large as the box ground, 20 on a side.
            plane.GetTransform().SetLocalScale({ground == Ground::MirroredPlane ? -2.0f : 2.0f, 1, 2});
            groundObject = &plane;
        }
        // Centred at y = 1.5 and 3 high, the wall stands on the ground and covers x from -1 to 1
        // and z from -5 to 5, which leaves 5 free at either end.
        wall = &Box("Wall", {0, 1.5f, 0}, {2, 3, 10}).GetObject();
        // Spans x from 28 to 32 while the ground stops at 10, so it is walkable but cut off.
        Box("Island", {30, -0.5f, 0}, {4, 1, 4});
    }

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.Size = size;
        return box;
    }

    // Strict bounds, so a point exactly on a face is outside. Height is ignored, as the walks
    // checked here stay on the ground.
    static bool InsideWall(Vector3 p) { return std::fabs(p.x) < 1.0f && std::fabs(p.z) < 5.0f; }

    /// No stretch of the walk cuts through the wall.
    static void ExpectClearOfWall(const NavMeshPath& path) {
        // Samples 51 points on each segment. A path with fewer than two corners has no segment and
        // would pass unseen, so the caller checks the corner count first.
        const auto& corners = path.Corners();
        for (size_t i = 1; i < corners.size(); ++i) {
            for (int step = 0; step <= 50; ++step) {
                const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], static_cast<float>(step) / 50.0f);
                EXPECT_FALSE(InsideWall(p))
                    << "segment " << i << " crosses the wall at x=" << p.x << " z=" << p.z;
            }
        }
    }

    // Height gets a whole cell of slack because the bake snaps it, while x and z must match
    // closely: path ends and samples over open ground keep the place asked for.
    static void ExpectAt(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, CELL_TOLERANCE);
        EXPECT_NEAR(actual.z, expected.z, 0.01f);
    }

    Engine::SceneObject* groundObject = nullptr;
    Engine::SceneObject* wall = nullptr;
    // The straight line from west to east crosses the wall at its centre, so a correct path has to
    // bend.
    const Vector3 west{-5, 0, 1};
    const Vector3 east{5, 0, -1};
};

class NavGroundKinds : public NavLevel, public ::testing::WithParamInterface<Ground> {};

TEST_P(NavGroundKinds, PathGoesAroundTheWallFromStartToGoal) {
    MakeLevel(GetParam());
    ASSERT_TRUE(NavMesh::Build());

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(west, east, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    // Two corners would be a straight line, which the wall rules out.
    ASSERT_GT(path.Corners().size(), 2u);
    ExpectAt(path.Corners().front(), west);
    ExpectAt(path.Corners().back(), east);
    ExpectClearOfWall(path);
}

TEST_P(NavGroundKinds, SampleFindsTheGroundUnderAPoint) {
    MakeLevel(GetParam());
    ASSERT_TRUE(NavMesh::Build());

    NavMeshHit hit;
    // The point hangs 1 above the ground, inside the radius of 2, so the hit lies straight below
    // at a distance of about 1.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 3}, hit, 2.0f));
    EXPECT_TRUE(hit.Hit);
    ExpectAt(hit.Position, {3, 0, 3});
    EXPECT_NEAR(hit.Distance, 1.0f, CELL_TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(Nav, NavGroundKinds,
                         ::testing::Values(Ground::Box, Ground::Plane, Ground::MirroredPlane),
                         [](const auto& info) {
                             // The returned text becomes part of the test's name, where GoogleTest
                             // wants unique names without spaces or punctuation.
                             switch (info.param) {
                                 case Ground::Box:
                                     return std::string("Box");
                                 case Ground::Plane:
                                     return std::string("Plane");
                                 default:
                                     return std::string("MirroredPlane");
                             }
                         });

using NavPaths = NavLevel;

TEST_F(NavPaths, UnreachableGoalGivesNoPathAndNoCorners) {
    MakeLevel();
    ASSERT_TRUE(NavMesh::Build());
    const struct {
        const char* name;
        Vector3 goal;
    } cases[] = {
        {"inside the wall", {0, 0, 0}},
        {"on top of the wall", {0, 3, 0}},
        {"on the island", {30, 0, 0}},
        {"far off the mesh", {0, 0, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        // Fills the path with a good route first; otherwise the empty corners below could simply
        // be those of an unused path.
        ASSERT_TRUE(NavMesh::CalculatePath(west, east, path));
        EXPECT_FALSE(NavMesh::CalculatePath(west, c.goal, path));
        EXPECT_EQ(path.Status(), NavMeshPathStatus::Invalid);
        EXPECT_TRUE(path.Corners().empty());
    }
}

TEST_F(NavPaths, ReusedPathIsRefilledInPlace) {
    MakeLevel();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(west, east, path));
    // The address of the corner buffer, compared later to show that refills do not allocate again.
    const Vector3* storage = path.Corners().data();

    // Same route ends a little apart: the corners still fit the storage already there.
    const Vector3 otherStart{-6, 0, 1};
    ASSERT_TRUE(NavMesh::CalculatePath(otherStart, east, path));
    EXPECT_EQ(path.Corners().data(), storage);
    ExpectAt(path.Corners().front(), otherStart);
    ExpectAt(path.Corners().back(), east);

    // A failed query empties the corners but keeps their buffer, as the last comparison of the
    // address shows.
    EXPECT_FALSE(NavMesh::CalculatePath(west, {30, 0, 0}, path));
    EXPECT_TRUE(path.Corners().empty());

    // On the same side of the wall as west, so the walk is one straight segment with two corners.
    const Vector3 near{-5, 0, 3};
    ASSERT_TRUE(NavMesh::CalculatePath(west, near, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
    ASSERT_EQ(path.Corners().size(), 2u);
    ExpectAt(path.Corners().back(), near);
    EXPECT_EQ(path.Corners().data(), storage);

    // A cleared path reads the same as one whose query failed.
    path.Clear();
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.Corners().empty());
}

TEST_F(NavPaths, MeshStaysFixedDuringPlayUntilBakedAgain) {
    MakeLevel();
    ASSERT_TRUE(NavMesh::Build());
    Engine::SceneObject::Destroy(*wall);
    // Destroy takes effect at the end of the frame, so the wall is gone from the scene only after
    // this step.
    Step();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(west, east, path));
    EXPECT_GT(path.Corners().size(), 2u) << "the baked wall still blocks walkers";

    ASSERT_TRUE(NavMesh::Build());
    ASSERT_TRUE(NavMesh::CalculatePath(west, east, path));
    EXPECT_EQ(path.Corners().size(), 2u) << "the new bake has no wall";
}

using NavSample = NavLevel;

TEST_F(NavSample, AnswersOnlyWithinTheRadius) {
    MakeLevel();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 3}, hit, 0.1f));
    // A miss must be visible in the hit itself, not just in the return value.
    EXPECT_FALSE(hit.Hit);

    // Off the edge the nearest point is on the edge, kept an agent radius (0.5, in whole cells) inside.
    ASSERT_TRUE(NavMesh::SamplePosition({11, 0, 0}, hit, 2.0f));
    EXPECT_NEAR(hit.Position.x, 9.5f, CELL_TOLERANCE);
    EXPECT_NEAR(hit.Position.z, 0.0f, CELL_TOLERANCE);
    // The nearest mesh point, at about x = 9.5, is 1.5 away from 11: a radius of 2 reaches it and
    // a radius of 1 does not.
    EXPECT_FALSE(NavMesh::SamplePosition({11, 0, 0}, hit, 1.0f));
}

TEST_F(NavSample, WiderAgentKeepsFurtherFromEdges) {
    MakeLevel();
    Engine::NavMeshSettings settings;
    settings.AgentRadius = 2.0f;
    ASSERT_TRUE(NavMesh::Build(settings));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({11, 0, 0}, hit, 4.0f));
    // The ground's edge at 10 less the radius of 2 gives 8. The search radius is 4 because that
    // point lies 3 away.
    EXPECT_NEAR(hit.Position.x, 8.0f, CELL_TOLERANCE);
}

using NavBake = NavLevel;

TEST_F(NavBake, NoStaticGeometryLeavesNoMeshAndOneError) {
    const struct {
        const char* name;
        // Turns a ground that bakes into one that must not count as static geometry.
        std::function<void(BoxCollider&)> spoil;
    } cases[] = {
        {"on a moving body", [](BoxCollider& box) { box.GetObject().AddComponent<Engine::Rigidbody>(); }},
        {"a trigger", [](BoxCollider& box) { box.IsTrigger = true; }},
        {"disabled", [](BoxCollider& box) { box.SetEnabled(false); }},
        {"on an inactive object", [](BoxCollider& box) { box.GetObject().SetActive(false); }},
        {"destroyed", [](BoxCollider& box) { Engine::SceneObject::Destroy(box.GetObject()); }},
    };
    // Each spoiled ground stays behind, but none of them is static ground for the next case either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        // Proves the ground is good before it is spoiled, and leaves a mesh that the failing bake
        // below has to remove.
        ASSERT_TRUE(NavMesh::Build());
        c.spoil(ground);
        // Lets a pending destroy finish; the other changes need no frame.
        Step();

        // Errors pile up over the cases, so each one compares with its own starting count.
        const size_t errorsBefore = Errors().size();
        EXPECT_FALSE(NavMesh::Build());
        EXPECT_EQ(Errors().size(), errorsBefore + 1);
        EXPECT_FALSE(NavMesh::IsBuilt());

        NavMeshPath path;
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
        EXPECT_TRUE(path.Corners().empty());
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f));
    }
}

TEST_F(NavBake, EmptySceneLogsOneError) {
    EXPECT_FALSE(NavMesh::Build());
    ASSERT_EQ(Errors().size(), 1u);
    // The tag tells which system logged the error.
    EXPECT_NE(Errors()[0].find("[Navigation]"), std::string::npos);
}

TEST_F(NavBake, BadSettingsLeaveNoMesh) {
    MakeLevel();
    Engine::NavMeshSettings settings;
    // The level itself is valid, so the refusal comes from the cell size alone.
    settings.CellSize = 0.0f;
    EXPECT_FALSE(NavMesh::Build(settings));
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(NavMesh::IsBuilt());
}

}  // namespace

namespace {

TEST_F(NavBake, AFarFlungBoxLeavesNoMeshAndOneError) {
    MakeLevel();
    // So far out that the grid's whole-number size no longer fits.
    Box("Stray", {2147483648.0f, 0, 0}, {1, 1, 1});
    // At 0.2 m a cell, a width of 2147483648 m needs over ten billion cells, while a 32-bit int
    // ends at 2147483647.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(NavMesh::IsBuilt());
}

}  // namespace
