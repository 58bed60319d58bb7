#pragma once

#include "citylife/citizens/CitizensSpawnZoneBase.h"
#include "platform/core/math/Vector2.h"

namespace MainProject {

/// A horizontal rectangle where citizens appear: its object's position is the centre and its x and z
/// scale the sides. The sides are taken when the zone wakes; later moves only change the height.
class CitizensSpawnZoneRectangle : public CitizensSpawnZoneBase {
public:
    void Awake() override;

    /// Centred on the object, radius the larger half side.
    Helpers::SphericalBounds SphericalBounds() const override;
    /// The nearest point of the rectangle (on the ground plane) lies within `radius` of `centre`.
    bool IntersectsWithPlayerCircle(Engine::Vector3 centre, float radius) const override;
    /// A random point of the rectangle, edges included, at the object's current height.
    Engine::Vector3 GetRandomSpawnPoint() const override;

    Engine::Vector2 XExtremums() const { return xExtremums; }
    Engine::Vector2 ZExtremums() const { return zExtremums; }

    template <class V>
    void VisitFields(V& visit) {
        CitizensSpawnZoneBase::VisitFields(visit);
    }

private:
    Engine::Vector2 rectanglePosition;  // the centre's x and z
    Engine::Vector2 sizes;              // half the x and z scale
    Engine::Vector2 xExtremums;         // lowest and highest x
    Engine::Vector2 zExtremums;         // lowest and highest z
};

}  // namespace MainProject
