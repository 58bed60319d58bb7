#pragma once

#include <vector>

namespace Engine {

/// World-space triangles for a bake, wound so that ground faces +Y.
struct NavGeometry {
    std::vector<float> Vertices;  ///< x, y, z per vertex, world units
    std::vector<int> Indices;     ///< three per triangle, each an index into the vertices

    int VertexCount() const { return static_cast<int>(Vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }

    /// The static shapes of the loaded scenes: every enabled, solid Box or Mesh collider on an active object
    /// with no body attached. Moving bodies, triggers and the other shapes are not ground.
    static NavGeometry CollectStatic();
};

}  // namespace Engine
