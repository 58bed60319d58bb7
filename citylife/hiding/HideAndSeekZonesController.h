#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "citylife/hiding/HideAndSeekZone.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// A district's hiding spots: the transforms below this component (or the authored list). Frightened
/// citizens ask it for a spot, occupy it while they hide and release it afterwards.
class HideAndSeekZonesController : public Engine::Component {
public:
    static constexpr const char* RELEASE_BY_NOT_OCCUPANT_ERROR = "ReleaseZone by not Occupant!";

    template <class V>
    void VisitFields(V& visit) {
        visit("zonesTransforms", zonesTransforms);
    }

    void Awake() override;

    /// The zone leaves the free list and `byWho` hides there; no check that it was free.
    void OccupyZone(HideAndSeekZone* zone, UnitPart::IUnit* byWho);
    /// Frees the zone, unless `byWho` is given and is not its occupant (an error then).
    void ReleaseZone(HideAndSeekZone* zone, UnitPart::IUnit* byWho);
    /// The nearest zone (free ones only when `onlyEmpty`), skipping those another unit occupies when
    /// `byWho` is given; the first on ties; null when there is none.
    HideAndSeekZone* GetNearestZone(Engine::Vector3 point, bool onlyEmpty, UnitPart::IUnit* byWho) const;
    /// A free zone: the nearest, or the first acceptable one from a random start. With the player's
    /// body in play, zones closer than `playerCheckDistance` to it, or lying less than
    /// `playerCheckAngle` degrees off the direction from the point to it, are left out.
    HideAndSeekZone* FindZone(Engine::Vector3 point, bool onlyEmpty, bool nearest,
                              std::optional<float> playerCheckDistance = std::nullopt,
                              std::optional<float> playerCheckAngle = std::nullopt) const;

    /// A new zone per transform of `zonesTransforms`, filled from the children first when `getChilds`
    /// and it is empty.
    std::vector<std::unique_ptr<HideAndSeekZone>> GenerateZones(bool getChilds);
    /// The active descendants at all depths, in hierarchy order, without this object.
    std::vector<Engine::Ref<Engine::SceneObject>> GetChildZonesTransforms() const;

    const std::vector<std::unique_ptr<HideAndSeekZone>>& AllZones() const { return allZones; }
    const std::vector<HideAndSeekZone*>& EmptyZones() const { return emptyZones; }

private:
    std::vector<Engine::Ref<Engine::SceneObject>> zonesTransforms;
    std::vector<std::unique_ptr<HideAndSeekZone>> allZones;
    std::vector<HideAndSeekZone*> emptyZones;
};

}  // namespace MainProject
