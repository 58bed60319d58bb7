#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/physics/ColliderState.h"

namespace Engine {

TOWNHOLD_COMPONENT(BoxCollider);

namespace {

// A flat box still needs some thickness for the contact solver.
constexpr float MIN_HALF_EXTENT = 0.0005f;
// Bullet rounds box edges by its margin; keep it well inside thin boxes.
constexpr float MAX_MARGIN = 0.04f;

Vector3 HalfExtents(const Vector3& size, const Vector3& scale) {
    return {std::max(std::fabs(size.x * scale.x) * 0.5f, MIN_HALF_EXTENT),
            std::max(std::fabs(size.y * scale.y) * 0.5f, MIN_HALF_EXTENT),
            std::max(std::fabs(size.z * scale.z) * 0.5f, MIN_HALF_EXTENT)};
}

}  // namespace

void BoxCollider::FillShapeKey(ShapeKey& key) const {
    key[0] = Center.x;
    key[1] = Center.y;
    key[2] = Center.z;
    key[3] = Size.x;
    key[4] = Size.y;
    key[5] = Size.z;
}

void BoxCollider::BuildShape(ColliderShape& out, const Vector3& scale) const {
    const Vector3 half = HalfExtents(Size, scale);
    auto box = std::make_unique<btBoxShape>(BulletMath::ToBullet(half));
    box->setMargin(std::min(MAX_MARGIN, 0.25f * std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 half = HalfExtents(Size, scale);
    return 8.0f * half.x * half.y * half.z;
}

}  // namespace Engine
