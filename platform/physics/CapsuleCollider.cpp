/*
 * Turns the authored capsule fields and a world scale into a Bullet capsule, which takes a radius
 * and the straight length between ball centres instead of an end-to-end height. Building and
 * volume share the same scaled dimensions, so mass weighting agrees with the shape that collides.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/ColliderState.h"

namespace Engine {

TOWNHOLD_COMPONENT(CapsuleCollider);

namespace {

constexpr float MIN_RADIUS = 0.0005f;

}  // namespace

// Radius 0.5, Height 2 along y at scale (1, 3, 2): the larger cross scale gives radius 0.5 * 2 =
// 1, and the cylinder is 2 * 3 - 2 = 4.
CapsuleCollider::Dimensions CapsuleCollider::Scaled(const Vector3& scale) const {
    const int axis = Direction >= 0 && Direction <= 2 ? Direction : 1;
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(std::fabs(Radius) * across, MIN_RADIUS);
    // A height below the diameter would go negative; 0 leaves a plain ball.
    const float cylinder = std::max(std::fabs(Height) * scale[axis] - 2.0f * radius, 0.0f);
    return {axis, radius, cylinder};
}

void CapsuleCollider::FillShapeKey(ShapeKey& key) const {
    key[0] = Center.x;
    key[1] = Center.y;
    key[2] = Center.z;
    key[3] = Radius;
    key[4] = Height;
    key[5] = static_cast<float>(Direction);
}

void CapsuleCollider::BuildShape(ColliderShape& out, const Vector3& scale) const {
    if (Direction < 0 || Direction > 2) {
        Log::Error("[Physics] CapsuleCollider on '" + GetObject().Name() + "': direction " +
                   std::to_string(Direction) + " is not 0, 1 or 2; using 1 (y)");
    }
    const Dimensions size = Scaled(scale);
    switch (size.axis) {
        case 0:
            out.shape = std::make_unique<btCapsuleShapeX>(size.radius, size.cylinder);
            break;
        case 2:
            out.shape = std::make_unique<btCapsuleShapeZ>(size.radius, size.cylinder);
            break;
        default:
            out.shape = std::make_unique<btCapsuleShape>(size.radius, size.cylinder);
            break;
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    const Dimensions size = Scaled(scale);
    const float r = size.radius;
    // Cylinder plus two half balls: pi r^2 h + 4/3 pi r^3.
    return std::numbers::pi_v<float> * r * r * (size.cylinder + 4.0f / 3.0f * r);
}

}  // namespace Engine
