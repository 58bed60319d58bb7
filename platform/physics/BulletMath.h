#pragma once

// Conversions between the engine's float32 math and Bullet's. Both use the same component order and
// the same quaternion product, so values pass through unchanged.

#include <btBulletDynamicsCommon.h>

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine::BulletMath {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace Engine::BulletMath
