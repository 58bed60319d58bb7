#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace Engine {

/// Fixed triangles: authored vertices and indices, or a built-in mesh by name. A static shape (or a
/// trigger) collides with the triangles themselves; a solid shape under a body becomes the convex hull of
/// its corners and takes part in the body's mass and pushes like any other shape.
class MeshCollider : public Collider {
public:
    std::vector<Vector3> Vertices;  ///< corner positions, object units
    std::vector<int> Indices;       ///< three per triangle, each an index into Vertices
    /// Used when Vertices is empty: "Cube" (1 unit, centred), "Plane" (10 by 10 units on x-z, facing +y)
    /// or "Quad" (1 by 1 unit on x-y, facing -z).
    std::string Mesh;

    template <class V>
    void VisitFields(V& visit) {
        Collider::VisitFields(visit);
        visit("Vertices", Vertices);
        visit("Indices", Indices);
        visit("Mesh", Mesh);
    }

    /// Replaces the triangles at run time; the shape is rebuilt at the next physics step.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);

protected:
    Vector3 LocalCenter() const override { return Vector3::Zero(); }
    void FillShapeKey(ShapeKey& key) const override;
    void BuildShape(ColliderShape& out, const Vector3& scale) const override;
    /// The box around the corners stands for the hull when weighting a body's centre of mass.
    float Volume(const Vector3& scale) const override;
    bool IsMesh() const override { return true; }

private:
    uint32_t version = 0;
};

}  // namespace Engine
