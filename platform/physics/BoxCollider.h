#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

/// A box aligned with its object's axes.
class BoxCollider : public Collider {
public:
    Vector3 Center;                  ///< offset of the box's middle from the object's origin, object units
    Vector3 Size{1.0f, 1.0f, 1.0f};  ///< edge lengths, object units, >= 0

    template <class V>
    void VisitFields(V& visit) {
        Collider::VisitFields(visit);
        visit("Center", Center);
        visit("Size", Size);
    }

protected:
    Vector3 LocalCenter() const override { return Center; }
    void FillShapeKey(ShapeKey& key) const override;
    void BuildShape(ColliderShape& out, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
};

}  // namespace Engine
