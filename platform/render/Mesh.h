#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math/Geometry.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// The built-in shapes, each of unit size around the origin (the plane is 10 x 10 on the ground).
enum class PrimitiveShape { None = 0, Cube = 1, Sphere = 2, Capsule = 3, Cylinder = 4, Plane = 5, Quad = 6 };

/// Triangles with normals and texture coordinates. Built in, loaded from an OBJ file under
/// `content/meshes/`, or made at run time (the bent liquid jet).
class Mesh : public Asset {
public:
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    std::vector<uint32_t> Indices;  ///< three per triangle

    /// One shared mesh per shape for the whole run.
    static const Mesh* Builtin(PrimitiveShape shape);
    static std::unique_ptr<Mesh> Make(PrimitiveShape shape);
    /// Wavefront OBJ text (v, vt, vn, f with triangles or polygons); null with an error line when broken.
    static std::unique_ptr<Mesh> ParseObj(const std::string& text, const std::string& sourceName);

    Bounds LocalBounds() const;
    void RecalculateNormals();
    /// Bumped whenever a run-time mesh changes, so the window re-uploads it.
    uint64_t Version() const { return version; }
    void MarkChanged() { ++version; }

private:
    uint64_t version = 0;
};

}  // namespace Engine
