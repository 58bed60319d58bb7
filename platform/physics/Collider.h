#pragma once

#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/math/Geometry.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class Rigidbody;
struct ColliderShape;
struct ColliderState;

/// A shape for contacts and queries. It belongs to the nearest body on its own object or an ancestor
/// (`AttachedRigidbody`); with none it is static. The object's layer, pose and scale apply to it. The
/// component's enabled flag switches the shape: a disabled shape, or one on an inactive object, raises
/// nothing and is invisible to queries.
class Collider : public Component {
public:
    /// A trigger reports overlaps and pushes nothing; true or false, switchable at run time (a switch
    /// while overlapping raises a fresh enter at the next physics step).
    bool IsTrigger = false;

    template <class V>
    void VisitFields(V& visit) {
        visit("IsTrigger", IsTrigger);
    }

    Collider();
    ~Collider() override;

    /// The body this shape moves with: the nearest one on its object or an ancestor; null when static.
    Rigidbody* AttachedRigidbody() const;
    /// The world-space box around the shape at its object's current pose and scale.
    Engine::Bounds Bounds() const;
    /// The point of `Bounds()` nearest to `point`; `point` itself when inside.
    Vector3 ClosestPointOnBounds(Vector3 point) const;

    void OnEnable() override;
    void OnDisable() override;

    /// The numbers that decide the built shape; a change rebuilds it at the next physics step.
    using ShapeKey = std::array<float, 12>;

protected:
    /// The shape's offset from its object's origin, in the object's own (unscaled) units.
    virtual Vector3 LocalCenter() const = 0;
    /// Writes the shape's own numbers into the first slots of `key` (the scale goes into the last three).
    virtual void FillShapeKey(ShapeKey& key) const = 0;
    /// Makes the Bullet shape at this absolute world scale; leaves `out` empty when there is nothing to
    /// collide with (the reason already logged).
    virtual void BuildShape(ColliderShape& out, const Vector3& scale) const = 0;
    /// Volume for weighting the centre of mass of a body, cubic world units.
    virtual float Volume(const Vector3& scale) const = 0;
    /// Triangle meshes cannot be part of a moving body's mass; they only follow it.
    virtual bool IsMesh() const { return false; }

private:
    friend class PhysicsWorld;
    friend class Physics;
    friend class ContactTracker;
    friend struct ColliderShapes;

    std::unique_ptr<ColliderState> state;
};

}  // namespace Engine
