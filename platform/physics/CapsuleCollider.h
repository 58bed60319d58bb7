#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

/// A cylinder with half-ball ends along one of its object's axes.
class CapsuleCollider : public Collider {
public:
    Vector3 Center;       ///< offset of the capsule's middle from the object's origin, object units
    float Radius = 0.5f;  ///< object units, >= 0
    float Height = 2.0f;  ///< end to end, ends included, object units, >= 2 * Radius (less gives a ball)
    int Direction = 1;    ///< the long axis: 0 x, 1 y, 2 z

    template <class V>
    void VisitFields(V& visit) {
        Collider::VisitFields(visit);
        visit("Center", Center);
        visit("Radius", Radius);
        visit("Height", Height);
        visit("Direction", Direction);
    }

protected:
    Vector3 LocalCenter() const override { return Center; }
    void FillShapeKey(ShapeKey& key) const override;
    void BuildShape(ColliderShape& out, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;

private:
    struct Dimensions {
        int axis;
        float radius;
        float cylinder;  ///< the straight part between the two ball centres
    };
    Dimensions Scaled(const Vector3& scale) const;
};

}  // namespace Engine
