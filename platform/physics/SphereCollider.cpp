/*
 * Builds a Bullet sphere and computes its volume from one shared scaled radius, so the two agree
 * for a given scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/data/TypeRegistry.h"
#include "platform/physics/ColliderState.h"

namespace Engine {

TOWNHOLD_COMPONENT(SphereCollider);

namespace {

constexpr float MIN_RADIUS = 0.0005f;

// Takes the largest axis, since a Bullet sphere cannot be stretched: radius 0.5 at scale (1, 3, 2)
// gives 1.5. A zero radius is raised to MIN_RADIUS.
float ScaledRadius(float radius, const Vector3& scale) {
    return std::max(std::fabs(radius) * std::max({scale.x, scale.y, scale.z}), MIN_RADIUS);
}

}  // namespace

void SphereCollider::FillShapeKey(ShapeKey& key) const {
    key[0] = Center.x;
    key[1] = Center.y;
    key[2] = Center.z;
    key[3] = Radius;
}

void SphereCollider::BuildShape(ColliderShape& out, const Vector3& scale) const {
    out.shape = std::make_unique<btSphereShape>(ScaledRadius(Radius, scale));
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = ScaledRadius(Radius, scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

}  // namespace Engine
