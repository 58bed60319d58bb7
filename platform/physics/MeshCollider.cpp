/*
 * Builds the Bullet shape for a collider made of triangles, taken from authored vertices or, when
 * there are none, from one of three built-in meshes. PhysicsWorld compares the shape key filled in
 * here with the one last built from, and has the shape built again when they differ. The caller
 * chooses the kind through out.hull: a convex hull of the corners, or the triangles themselves.
 * Unusable input is logged and leaves out.shape unassigned, and the world places nothing without a
 * shape.
 */
#include "platform/physics/MeshCollider.h"

#include <functional>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/ColliderState.h"

namespace Engine {

TOWNHOLD_COMPONENT(MeshCollider);

namespace {

struct Triangles {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

/// The built-in meshes. Both faces of a triangle collide, so their winding does not matter.
bool BuiltIn(const std::string& name, Triangles& out) {
    if (name == "Quad") {
        out.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        out.indices = {0, 3, 1, 3, 0, 2};
        return true;
    }
    if (name == "Plane") {
        out.vertices = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
        out.indices = {0, 2, 3, 0, 3, 1};
        return true;
    }
    if (name == "Cube") {
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the side on x, y and z, so corner 5 is (0.5, -0.5, 0.5). The
            // index list below depends on this numbering: its first two triangles use corners 0 to
            // 3, the face at z = -0.5.
            out.vertices.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        }
        out.indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                       2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
        return true;
    }
    return false;
}

// Bullet inflates a hull by its margin; keep the pieces close to their drawn size.
constexpr float HULL_MARGIN = 0.005f;

}  // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    Vertices = std::move(vertices);
    Indices = std::move(indices);
    // Of the values in FillShapeKey, this alone changes when the new triangles have the same
    // counts as the old ones.
    ++version;
}

void MeshCollider::FillShapeKey(ShapeKey& key) const {
    // The vertices are not compared one by one every step: run-time changes go through SetMesh.
    key[0] = static_cast<float>(version);
    key[1] = static_cast<float>(Vertices.size());
    key[2] = static_cast<float>(Indices.size());
    // Only the low 24 bits are kept, since a float holds integers of that size exactly.
    key[3] = static_cast<float>(std::hash<std::string>()(Mesh) & 0xFFFFFF);
    // A mirrored object mirrors the triangles, so the signs of the scale matter too.
    const Vector3 scale = GetTransform().LossyScale();
    key[4] = scale.x < 0 ? -1.0f : 1.0f;
    key[5] = scale.y < 0 ? -1.0f : 1.0f;
    key[6] = scale.z < 0 ? -1.0f : 1.0f;
}

void MeshCollider::BuildShape(ColliderShape& out, const Vector3&) const {
    const std::string where = "[Physics] MeshCollider on '" + GetObject().Name() + "': ";
    Triangles builtIn;
    const bool authored = !Vertices.empty();
    if (!authored && !BuiltIn(Mesh, builtIn)) {
        Log::Error(where + "no vertices and no built-in mesh named '" + Mesh + "'; it collides with nothing");
        return;
    }
    // Both lists come from the same source: authored vertices without indices give no triangles,
    // even when Mesh names a built-in one.
    const std::vector<Vector3>& vertices = authored ? Vertices : builtIn.vertices;
    const std::vector<int>& indices = authored ? Indices : builtIn.indices;
    const Vector3 scale = GetTransform().LossyScale();
    const auto corner = [&](size_t index) {
        return BulletMath::ToBullet(Vector3::Scale(vertices[index], scale));
    };
    // The hull needs only the corners, so the indices are neither read nor checked here.
    if (out.hull) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Passing false puts off the bounding box, which is then worked out once after the
            // last point.
            hull->addPoint(corner(i), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(HULL_MARGIN);
        out.shape = std::move(hull);
        return;
    }
    const int count = static_cast<int>(vertices.size());
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    // Leftover indices form no triangle: with 7 indices the loop reads two triangles and the
    // seventh only marks the list as broken.
    bool broken = indices.size() % 3 != 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i];
        const int b = indices[i + 1];
        const int c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            broken = true;
            continue;
        }
        mesh->addTriangle(corner(static_cast<size_t>(a)), corner(static_cast<size_t>(b)),
                          corner(static_cast<size_t>(c)));
    }
    if (broken) {
        Log::Error(
            where +
            "indices must come in threes, each below the vertex count; the bad triangles are left out");
    }
    if (mesh->getNumTriangles() == 0) {
        Log::Error(where + "no triangles; it collides with nothing");
        return;
    }
    // Bullet's shape keeps a pointer to the triangle data instead of a copy, so the mesh moves
    // into out too and must live as long as the shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    out.mesh = std::move(mesh);
}

// Multiplies the sides of the scaled box: the built-in cube at scale (2, 1, 1) gives 2. A flat
// mesh such as the quad gives 0, which RebuildBody raises to a tiny weight.
float MeshCollider::Volume(const Vector3& scale) const {
    Triangles builtIn;
    if (Vertices.empty() && !BuiltIn(Mesh, builtIn)) {
        return 0.0f;
    }
    const std::vector<Vector3>& vertices = Vertices.empty() ? builtIn.vertices : Vertices;
    if (vertices.empty()) {
        return 0.0f;
    }
    // Starting from a real corner instead of zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 low = vertices.front();
    Vector3 high = vertices.front();
    for (const Vector3& v : vertices) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    const Vector3 size = Vector3::Scale(high - low, scale);
    return size.x * size.y * size.z;
}

}  // namespace Engine
