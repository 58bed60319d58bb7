#pragma once

#include "frame/helpers/IHasSphericalBounds.h"
#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/FieldRange.h"

namespace MainProject {

/// A place of a district where citizens appear. The kinds of zone say where they lie and where a
/// citizen may stand; the base counts the citizens living there against the zone's caps.
class CitizensSpawnZoneBase : public Engine::Component, public Helpers::IHasSphericalBounds {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("minCitizensCount", minCitizensCount, Engine::FieldRange::AtLeast(0));
        visit("maxCitizensCount", maxCitizensCount, Engine::FieldRange::AtLeast(0));
    }

    /// The sphere around the zone.
    Helpers::SphericalBounds SphericalBounds() const override = 0;
    /// The zone touches the circle (on the ground plane) around the player.
    virtual bool IntersectsWithPlayerCircle(Engine::Vector3 centre, float radius) const = 0;
    virtual Engine::Vector3 GetRandomSpawnPoint() const = 0;
    virtual void ProceedCloseRangeState(Engine::Vector3 centre, float radius) {
        OnCloseRange = IntersectsWithPlayerCircle(centre, radius);
    }

    int MaxCitizensCount() const { return maxCitizensCount; }
    /// Fewer citizens live here than the cap that applies (the larger one while close to the player).
    bool AbleSpawnUnit() const {
        return CurrentCitizensCount < (OnCloseRange ? maxCitizensCount : minCitizensCount);
    }
    bool IsMaxUnitsCountSpawned() const { return CurrentCitizensCount >= maxCitizensCount; }
    void IncreaseCitizensCount() { ++CurrentCitizensCount; }
    void DecreaseCitizensCount() { --CurrentCitizensCount; }

    int CurrentCitizensCount = 0;  ///< living citizens spawned here
    bool OnCloseRange = false;     ///< the zone touches the close circle around the player

private:
    int minCitizensCount = 4;  // the cap while not close, >= 0
    int maxCitizensCount = 8;  // the cap while close; also the limit for being active at all
};

}  // namespace MainProject
