/*
 * Checks how a mesh is bent along an interval of a spline. The fixture builds a straight rod, puts
 * a spline on a parent object and a bender on its child, and hands the rod to the bender as
 * source. A test then sets the nodes and the interval, calls ComputeIfNeeded and reads the result;
 * the vertices stay as they were until that call. The source's z axis becomes the direction of
 * travel, and its x and y span the cross-section.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBender.h"
#include "platform/render/Renderer.h"
#include "platform/render/Spline.h"
#include "support/TestWorld.h"

namespace {

using Engine::MeshBender;
using Engine::Spline;
using Engine::Vector3;

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Five rings along z from 0 to 1; each ring is the centre, a point 0.5 across (x) and 0.5 up (y).
std::unique_ptr<Engine::Mesh> StraightRod() {
    auto mesh = std::make_unique<Engine::Mesh>();
    for (int ring = 0; ring <= 4; ++ring) {
        // Rings sit at z = 0, 0.25, 0.5, 0.75 and 1, with three vertices each. The inner rings are
        // needed to see the mesh curve between its ends.
        const float z = static_cast<float>(ring) / 4.0f;
        for (const Vector3 offset : {Vector3(0, 0, 0), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0)}) {
            mesh->Vertices.push_back(offset + Vector3(0, 0, z));
            mesh->Normals.push_back(Vector3::Up());
            mesh->Uvs.push_back({offset.x, z});
        }
    }
    // Two triangles are enough, since the tests compare the indices with the source and do not
    // draw them.
    mesh->Indices = {0, 1, 2, 3, 4, 5};
    return mesh;
}

constexpr int CENTRE = 0;
constexpr int ACROSS = 1;
constexpr int UP = 2;
// Relies on the order in which StraightRod adds its vertices: the up point of ring 4 is vertex 4 *
// 3 + 2 = 14, the last of 15.
int VertexOf(int ring, int which) {
    return ring * 3 + which;
}

class MeshBenderTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        rod = StraightRod();
        Engine::SceneObject& holder = Make("Stream");
        spline = &holder.AddComponent<Spline>();
        // The bender's object is a child of the spline's object, with no offset unless a test
        // moves it.
        bender = &Make("Bent", &holder).AddComponent<MeshBender>();
        // The bender gets a raw pointer while the fixture keeps ownership, so the rod has to stay
        // alive as long as it may be computed from.
        bender->SetSource(rod.get());
    }

    /// A straight spline along world x from `from`, `length` long.
    void StraightAlongX(Vector3 from, float length) {
        Engine::SplineNode start;
        start.Position = from;
        // Direction is a point in the same space as Position, not an offset from it, so the node's
        // position has to be added.
        start.Direction = from + Vector3(length / 3, 0, 0);
        Engine::SplineNode end;
        end.Position = from + Vector3(length, 0, 0);
        end.Direction = end.Position + Vector3(length / 3, 0, 0);
        spline->SetNodes({start, end});
    }

    const Engine::Mesh& Bent() { return bender->Result(); }

    std::unique_ptr<Engine::Mesh> rod;
    Spline* spline = nullptr;
    MeshBender* bender = nullptr;
};

TEST_F(MeshBenderTest, AStraightMeshFollowsTheIntervalOfTheSpline) {
    StraightAlongX({1, 2, 3}, 4);
    // Intervals are distances along the spline, so the expected positions below hold only if its
    // length really is 4.
    ASSERT_NEAR(spline->Length(), 4.0f, 1e-3f);
    struct Case {
        const char* name;
        float start;
        float end;
        MeshBender::FillingMode mode;
        float firstX;  // where the first ring lands
        float lastX;   // where the last ring lands
    };
    // The spline begins at x = 1, so distance 1 is x = 2 and distance 3 is x = 4. In the last row
    // the rod is 1 long and ends at x = 3, short of the interval's end.
    const Case cases[] = {
        {"stretched over the whole spline", 0, 4, MeshBender::FillingMode::StretchToInterval, 1, 5},
        {"stretched over the middle half", 1, 3, MeshBender::FillingMode::StretchToInterval, 2, 4},
        {"an empty interval collapses at its start", 0, 0, MeshBender::FillingMode::StretchToInterval, 1, 1},
        {"once keeps the mesh's own length", 1, 3, MeshBender::FillingMode::Once, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bender->SetMode(c.mode);
        bender->SetInterval(spline, c.start, c.end);
        bender->ComputeIfNeeded();
        ASSERT_EQ(Bent().Vertices.size(), rod->Vertices.size());
        for (int ring = 0; ring <= 4; ++ring) {
            // Rings keep their relative spacing: for the middle half, ring 2 lands at 2 + 2 * 2 /
            // 4 = 3.
            const float x = c.firstX + (c.lastX - c.firstX) * static_cast<float>(ring) / 4.0f;
            ExpectNear(Bent().Vertices[static_cast<size_t>(VertexOf(ring, CENTRE))], {x, 2, 3});
            // Right of travel along +x is -z; the spline's up stays up.
            ExpectNear(Bent().Vertices[static_cast<size_t>(VertexOf(ring, ACROSS))], {x, 2, 2.5f});
            // The offset remains 0.5 even where the rod is stretched to four times its length, so
            // stretching acts along the spline alone.
            ExpectNear(Bent().Vertices[static_cast<size_t>(VertexOf(ring, UP))], {x, 2.5f, 3});
        }
    }
    // Bending moves vertices but must leave the triangles and the number of texture coordinates as
    // they are.
    EXPECT_EQ(Bent().Indices, rod->Indices);
    EXPECT_EQ(Bent().Uvs.size(), rod->Uvs.size());
    EXPECT_EQ(bender->GetObject().GetComponent<Engine::MeshFilter>()->GetMesh(), &Bent())
        << "the window draws the bent mesh";
}

TEST_F(MeshBenderTest, ABentSplineStartsAndEndsAtItsNodesWithTheirScales) {
    Engine::SplineNode start;
    start.Position = {0, 0, 0};
    start.Direction = {0, 2, 0};  // leaves straight up
    start.Scale = {1, 1};
    Engine::SplineNode end;
    end.Position = {4, 0, 0};
    end.Direction = {4, -2, 0};  // arrives from above
    end.Scale = {2, 3};
    spline->SetNodes({start, end});
    bender->SetInterval(spline, 0, spline->Length());
    bender->ComputeIfNeeded();

    ExpectNear(Bent().Vertices[static_cast<size_t>(VertexOf(0, CENTRE))], start.Position);
    ExpectNear(Bent().Vertices[static_cast<size_t>(VertexOf(4, CENTRE))], end.Position);
    EXPECT_GT(Bent().Vertices[static_cast<size_t>(VertexOf(2, CENTRE))].y, 1.0f)
        << "the middle arcs above the chord";
    // At the end the stream travels straight down its own up axis: the cross-section stays whole,
    // scaled by the end node's scale.
    const Vector3 endCentre = Bent().Vertices[static_cast<size_t>(VertexOf(4, CENTRE))];
    // The across point is 0.5 from the centre, and the end scale of 2 makes that 1. The up point
    // becomes 0.5 * 3 = 1.5. Distances are compared because the orientation at the end is not what
    // is tested here.
    EXPECT_NEAR(Vector3::Distance(Bent().Vertices[static_cast<size_t>(VertexOf(4, ACROSS))], endCentre), 1.0f,
                1e-2f);
    EXPECT_NEAR(Vector3::Distance(Bent().Vertices[static_cast<size_t>(VertexOf(4, UP))], endCentre), 1.5f,
                1e-2f);
}

TEST_F(MeshBenderTest, ARotatedScaledSourceBendsAlongItsTurnedAxisInTheBendersSpace) {
    StraightAlongX({0, 0, 0}, 4);
    // A rod along y, turned onto z by the source rotation, half as thick.
    auto upright = std::make_unique<Engine::Mesh>();
    // The third point is off the axis, to show where the cross-section ends up.
    upright->Vertices = {{0, 0, 0}, {0, 1, 0}, {0.5f, 1, 0}};
    // Turning by 90 degrees about x carries +y onto +z, and the scale halves everything. The third
    // point becomes (0.25, 0, 0.5) before bending, so its offset across is 0.25, which points to
    // -z along this spline.
    bender->SetSource(upright.get(), Engine::Quaternion::Euler(90, 0, 0), {0.5f, 0.5f, 0.5f});
    // The bender sits 1 above the spline and its result is in its own space, so the spline appears
    // at y = -1. The source's scaled length of 0.5 is still stretched over all 4 units.
    bender->GetTransform().SetLocalPosition({0, 1, 0});
    bender->SetInterval(spline, 0, 4);
    bender->ComputeIfNeeded();
    ASSERT_EQ(Bent().Vertices.size(), 3u);
    ExpectNear(Bent().Vertices[0], {0, -1, 0});
    ExpectNear(Bent().Vertices[1], {4, -1, 0});
    ExpectNear(Bent().Vertices[2], {4, -1, -0.25f});
}

TEST_F(MeshBenderTest, OnlyAChangeMakesItComputeAgain) {
    StraightAlongX({0, 0, 0}, 4);
    bender->SetInterval(spline, 0, 4);
    bender->ComputeIfNeeded();
    // Taken as a baseline, because the test concerns further computations and not how many the
    // setup needed.
    const int computed = bender->ComputeCount();
    // Setting identical values again must not mark the mesh as outdated.
    bender->SetInterval(spline, 0, 4);
    bender->ComputeIfNeeded();
    EXPECT_EQ(bender->ComputeCount(), computed);
    // The bender is not told about this change by the test. It has to notice by itself that its
    // spline is different.
    spline->SetNodePosition(1, {0, 0, 6});
    bender->ComputeIfNeeded();
    EXPECT_EQ(bender->ComputeCount(), computed + 1) << "a moved node bends the mesh anew";
    EXPECT_NE(Bent().Vertices[static_cast<size_t>(VertexOf(4, CENTRE))], Vector3(4, 0, 0));

    // The spline has two nodes, so index 5 is out of range and must give an error line naming the
    // object. The count of one also shows that the steps before it logged nothing.
    spline->SetNodeScale(5, {1, 1});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "[Spline] 'Stream' has no node 5");
}

}  // namespace
