/*
 * Builds Bullet shapes from colliders, tells whether a built one still fits, and computes poses. A
 * key gathers the shape's own numbers and its scale; while it equals the key of the last build,
 * that shape is reused.
 */
#include "platform/physics/ColliderState.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace Engine {

Vector3 ColliderShapes::Scale(const Collider& collider) {
    const Vector3 scale = collider.GetTransform().LossyScale();
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

Collider::ShapeKey ColliderShapes::Key(const Collider& collider) {
    Collider::ShapeKey key{};
    collider.FillShapeKey(key);
    const Vector3 scale = Scale(collider);
    // Slots 0 to 8 are left to the shape; unused ones stay zero, so equal colliders give equal
    // keys.
    key[9] = scale.x;
    key[10] = scale.y;
    key[11] = scale.z;
    return key;
}

void ColliderShapes::Build(const Collider& collider, ColliderShape& out, bool hull) {
    // The shape goes before the mesh whose triangles it reads.
    out.shape.reset();
    out.mesh.reset();
    out.hull = hull;
    collider.BuildShape(out, Scale(collider));
    if (out.shape) {
        out.shape->setUserPointer(const_cast<Collider*>(&collider));
    }
}

const btCollisionShape* ColliderShapes::Current(const Collider& collider, ColliderShape& scratch) {
    const ColliderState& state = *collider.state;
    if (state.hasBuiltKey && state.builtKey == Key(collider)) {
        return state.built.shape.get();
    }
    Build(collider, scratch);
    return scratch.shape.get();
}

btTransform ColliderShapes::WorldPose(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    return BulletMath::Pose(transform.TransformPoint(collider.LocalCenter()), transform.Rotation());
}

btTransform ColliderShapes::PoseAt(const Collider& collider, const Vector3& position,
                                   const Quaternion& rotation) {
    // The scale keeps its sign here: centre x 1 at scale -2 gives offset -2, on the mirrored side.
    const Vector3 offset = Vector3::Scale(collider.LocalCenter(), collider.GetTransform().LossyScale());
    return BulletMath::Pose(position + rotation.Normalized() * offset, rotation.Normalized());
}

}  // namespace Engine
