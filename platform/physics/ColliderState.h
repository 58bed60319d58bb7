#pragma once

// Engine-internal: what a collider keeps of its Bullet side. Only the physics facility includes it.

#include <memory>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

namespace Engine {

/// A built Bullet shape and the triangles it reads (which must outlive it).
struct ColliderShape {
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    /// Asked of the builder: a mesh as the convex hull of its corners (a solid shape of a body) rather
    /// than its triangles.
    bool hull = false;
};

struct ColliderState {
    ColliderShape built;
    Collider::ShapeKey builtKey{};
    bool hasBuiltKey = false;

    /// Its own Bullet object when the shape is not a child of a body's compound (static shapes, triggers,
    /// meshes following a body).
    std::unique_ptr<btCollisionObject> object;

    bool registered = false;  ///< active and enabled: the world keeps it
    bool placed = false;      ///< in Bullet, as a compound child or as its own object
    bool inCompound = false;
    bool placedAsTrigger = false;
    Rigidbody* body = nullptr;  ///< the body it was placed with; null for a static shape
    int childIndex = -1;        ///< in the body's compound, -1 when it is its own object

    Vector3 pushedPosition;  ///< the pose last given to its own object
    Quaternion pushedRotation;

    uint64_t layerBits = 0;  ///< its object's layer as of the step being simulated (`LayerTable::BitOf`)
    // The body found above the shape, kept while the world's bodies and the shape's ancestors stay the same.
    std::vector<const Transform*> ancestry;
    Rigidbody* foundBody = nullptr;
    uint64_t foundForBodies = 0;  ///< the world's body version the answer belongs to; 0 for none
};

/// The shape side of a collider, as the world and the queries need it.
struct ColliderShapes {
    /// The object's world scale, every axis made positive.
    static Vector3 Scale(const Collider& collider);
    static Collider::ShapeKey Key(const Collider& collider);
    static void Build(const Collider& collider, ColliderShape& out, bool hull = false);
    /// The built shape when it matches the collider's fields, else one made into `scratch` (may be null).
    static const btCollisionShape* Current(const Collider& collider, ColliderShape& scratch);
    /// The shape's world pose: its object's pose moved by the centre offset.
    static btTransform WorldPose(const Collider& collider);
    /// The same for the object placed at another pose (its scale kept).
    static btTransform PoseAt(const Collider& collider, const Vector3& position, const Quaternion& rotation);
    static Vector3 LocalCenter(const Collider& collider) { return collider.LocalCenter(); }
    static float Volume(const Collider& collider) { return collider.Volume(Scale(collider)); }
    static bool IsMesh(const Collider& collider) { return collider.IsMesh(); }
    static const ColliderState& StateOf(const Collider& collider) { return *collider.state; }
};

}  // namespace Engine
