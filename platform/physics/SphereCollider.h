#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

/// A ball; the object's largest scale axis scales its radius.
class SphereCollider : public Collider {
public:
    Vector3 Center;       ///< offset of the ball's middle from the object's origin, object units
    float Radius = 0.5f;  ///< object units, >= 0

    template <class V>
    void VisitFields(V& visit) {
        Collider::VisitFields(visit);
        visit("Center", Center);
        visit("Radius", Radius);
    }

protected:
    Vector3 LocalCenter() const override { return Center; }
    void FillShapeKey(ShapeKey& key) const override;
    void BuildShape(ColliderShape& out, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
};

}  // namespace Engine
