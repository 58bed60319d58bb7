#pragma once

#include <array>
#include <vector>

namespace Engine {

/// The inside of an upright solid box: nothing within it is ground, whatever its faces enclose.
struct NavSolidBox {
    std::array<float, 12> Footprint{};  ///< x, y, z of its four vertical edges in order, world units
    float Bottom = 0.0f;                ///< lowest point, world units
    float Top = 0.0f;                   ///< highest point (its roof), world units
};

/// World-space triangles for a bake, wound so that ground faces +Y.
struct NavGeometry {
    std::vector<float> Vertices;  ///< x, y, z per vertex, world units
    std::vector<int> Indices;     ///< three per triangle, each an index into the vertices
    /// The boxes among the shapes that stand upright; a tilted one (a ramp) is only its faces.
    std::vector<NavSolidBox> SolidBoxes;

    int VertexCount() const { return static_cast<int>(Vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }

    /// The static shapes of the loaded scenes: every enabled, solid Box or Mesh collider on an active object
    /// with no body attached. Moving bodies, triggers and the other shapes are not ground.
    static NavGeometry CollectStatic();
};

}  // namespace Engine
