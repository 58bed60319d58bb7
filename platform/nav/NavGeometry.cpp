#include "platform/nav/NavGeometry.h"

#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Matrix4x4.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace Engine {
namespace {

struct Shape {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

// The same shapes MeshCollider offers by name, wound outward (the plane faces +Y).
Shape UnitCube() {
    Shape cube;
    for (int i = 0; i < 8; ++i) {
        cube.vertices.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    }
    cube.indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                    2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    return cube;
}

bool BuiltIn(const std::string& name, Shape& out) {
    if (name == "Cube") {
        out = UnitCube();
        return true;
    }
    if (name == "Plane") {
        out.vertices = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
        out.indices = {0, 2, 3, 0, 3, 1};
        return true;
    }
    if (name == "Quad") {
        out.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        out.indices = {0, 3, 1, 3, 0, 2};
        return true;
    }
    return false;
}

/// Appends `shape` as seen through `toWorld`. A mirroring transform turns the faces inside out, so the
/// winding is flipped back. Bad indices are skipped here; the physics side already reports them.
void Append(NavGeometry& out, const Shape& shape, const Matrix4x4& toWorld) {
    const int base = out.VertexCount();
    const int count = static_cast<int>(shape.vertices.size());
    for (const Vector3& local : shape.vertices) {
        const Vector3 world = toWorld.MultiplyPoint3x4(local);
        out.Vertices.insert(out.Vertices.end(), {world.x, world.y, world.z});
    }
    const bool mirrored = toWorld.Determinant() < 0.0f;
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        int a = shape.indices[i];
        int b = shape.indices[i + 1];
        int c = shape.indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;
        }
        if (mirrored) {
            std::swap(b, c);
        }
        out.Indices.insert(out.Indices.end(), {base + a, base + b, base + c});
    }
}

constexpr float UPRIGHT_TOLERANCE = 1e-3f;  // world units a box's edge may lean and still stand upright

/// Records the inside of a unit cube (corner bits 1, 2, 4 for x, y, z) seen through `toWorld` when one
/// of its local axes stands vertical, whatever the yaw, scale or mirroring around it.
void AppendSolid(NavGeometry& out, const Shape& cube, const Matrix4x4& toWorld) {
    static constexpr int AXES[3] = {1, 2, 4};
    for (int upright : AXES) {
        const int first = upright == 1 ? 2 : 1;
        const int second = upright == 4 ? 2 : 4;
        // Corners with the upright bit clear, in order round the footprint, each with its partner above.
        const int around[4] = {0, first, first | second, second};
        NavSolidBox solid;
        solid.Bottom = Mathf::Infinity;
        solid.Top = -Mathf::Infinity;
        bool vertical = true;
        for (int edge = 0; edge < 4 && vertical; ++edge) {
            const Vector3 a = toWorld.MultiplyPoint3x4(cube.vertices[static_cast<size_t>(around[edge])]);
            const Vector3 b =
                toWorld.MultiplyPoint3x4(cube.vertices[static_cast<size_t>(around[edge] | upright)]);
            vertical =
                Mathf::Abs(a.x - b.x) <= UPRIGHT_TOLERANCE && Mathf::Abs(a.z - b.z) <= UPRIGHT_TOLERANCE;
            solid.Footprint[static_cast<size_t>(edge * 3)] = a.x;
            solid.Footprint[static_cast<size_t>(edge * 3 + 1)] = a.y;
            solid.Footprint[static_cast<size_t>(edge * 3 + 2)] = a.z;
            solid.Bottom = Mathf::Min(solid.Bottom, Mathf::Min(a.y, b.y));
            solid.Top = Mathf::Max(solid.Top, Mathf::Max(a.y, b.y));
        }
        if (vertical) {
            out.SolidBoxes.push_back(solid);
            return;
        }
    }
}

void AppendBox(NavGeometry& out, const BoxCollider& box) {
    Shape shape = UnitCube();
    for (Vector3& corner : shape.vertices) {
        corner = Vector3::Scale(corner, box.Size) + box.Center;
    }
    const Matrix4x4 toWorld = box.GetTransform().LocalToWorldMatrix();
    Append(out, shape, toWorld);
    AppendSolid(out, shape, toWorld);
}

void AppendMesh(NavGeometry& out, const MeshCollider& mesh) {
    Shape shape;
    if (!mesh.Vertices.empty()) {
        shape.vertices = mesh.Vertices;
        shape.indices = mesh.Indices;
    } else if (!BuiltIn(mesh.Mesh, shape)) {
        return;
    }
    const Matrix4x4 toWorld = mesh.GetTransform().LocalToWorldMatrix();
    Append(out, shape, toWorld);
    if (mesh.Vertices.empty() && mesh.Mesh == "Cube") {
        AppendSolid(out, shape, toWorld);
    }
}

}  // namespace

NavGeometry NavGeometry::CollectStatic() {
    NavGeometry geometry;
    for (Collider* collider : Find::ObjectsOfType<Collider>(false)) {
        if (!collider->IsEnabled() || collider->IsTrigger || collider->AttachedRigidbody() != nullptr) {
            continue;
        }
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            AppendBox(geometry, *box);
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
            AppendMesh(geometry, *mesh);
        }
    }
    return geometry;
}

}  // namespace Engine
