/*
 * Keeps the hiding spots and finds one for a unit by distance, occupancy and the player's
 * whereabouts. Awake builds allZones, which owns the zones, and emptyZones, which holds plain
 * pointers into it. OccupyZone and ReleaseZone take a zone out of the empty list or put it back
 * and set its occupant in the same call, so occupancy has to change through them for the two to
 * agree. The searches only read these lists and do not reserve what they return: a caller has to
 * occupy the zone it was given.
 */
#include "citylife/hiding/HideAndSeekZonesController.h"

#include <algorithm>
#include <limits>

#include "frame/context/InGameContext.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(HideAndSeekZonesController);

namespace {

// Walks depth first, listing each object before its own children. An inactive object is skipped
// with its whole subtree, since nothing below it can be active in the hierarchy.
void CollectActiveDescendants(const Engine::Transform& parent,
                              std::vector<Engine::Ref<Engine::SceneObject>>& out) {
    for (Engine::Transform* child : parent.Children()) {
        if (!child->GetObject().IsActiveInHierarchy()) {
            continue;
        }
        out.emplace_back(&child->GetObject());
        CollectActiveDescendants(*child, out);
    }
}

/// What the player is in play as: the car while driving, else the unit; null without either.
const Engine::Transform* PlayerBody() {
    if (InGameContext::Current == nullptr || InGameContext::Current->UserUnitController == nullptr) {
        return nullptr;
    }
    return InGameContext::Current->UserUnitController->Current().GetActiveTransform();
}

}  // namespace

void HideAndSeekZonesController::Awake() {
    allZones = GenerateZones(true);
    // Refilled right after allZones is replaced, because the old pointers would refer to zones
    // that the assignment destroyed.
    emptyZones.clear();
    for (const std::unique_ptr<HideAndSeekZone>& zone : allZones) {
        emptyZones.push_back(zone.get());
    }
}

void HideAndSeekZonesController::OccupyZone(HideAndSeekZone* zone, UnitPart::IUnit* byWho) {
    if (zone == nullptr) {
        return;
    }
    // A zone that is already taken is not in the list; the call then only replaces its occupant.
    const auto found = std::find(emptyZones.begin(), emptyZones.end(), zone);
    if (found != emptyZones.end()) {
        emptyZones.erase(found);
    }
    zone->SetOccupiedUnit(byWho);
}

void HideAndSeekZonesController::ReleaseZone(HideAndSeekZone* zone, UnitPart::IUnit* byWho) {
    if (zone == nullptr) {
        return;
    }
    // A null byWho releases the zone whoever hides there, while a named unit has to be the
    // occupant. If A hides here and B asks for the release, an error is logged and A stays.
    if (byWho != nullptr && zone->OccupiedUnit() != byWho) {
        Engine::Log::Error(RELEASE_BY_NOT_OCCUPANT_ERROR);
        return;
    }
    zone->SetOccupiedUnit(nullptr);
    // Keeps the list free of duplicates when a free zone is released again. OccupyZone erases a
    // single entry, so a second one would leave a taken zone on offer.
    if (std::find(emptyZones.begin(), emptyZones.end(), zone) == emptyZones.end()) {
        emptyZones.push_back(zone);
    }
}

// Scans for the smallest distance, skipping spots whose object is gone. With byWho given, zones
// held by others are passed over and its own stays eligible; without it occupancy is not looked
// at, so a search of all zones may return a taken one. Null means that nothing qualified.
HideAndSeekZone* HideAndSeekZonesController::GetNearestZone(Engine::Vector3 point, bool onlyEmpty,
                                                            UnitPart::IUnit* byWho) const {
    HideAndSeekZone* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const auto consider = [&](HideAndSeekZone* zone) {
        const Engine::Transform* spot = zone->Transform();
        if (spot == nullptr) {
            return;
        }
        const UnitPart::IUnit* occupant = zone->OccupiedUnit();
        if (byWho != nullptr && occupant != nullptr && occupant != byWho) {
            return;
        }
        const float distance = Engine::Vector3::Distance(spot->Position(), point);
        // Strictly smaller, so of two equally distant zones the first in the list wins.
        if (distance < best) {
            best = distance;
            nearest = zone;
        }
    };
    if (onlyEmpty) {
        std::for_each(emptyZones.begin(), emptyZones.end(), consider);
    } else {
        for (const std::unique_ptr<HideAndSeekZone>& zone : allZones) {
            consider(zone.get());
        }
    }
    return nearest;
}

// One loop serves both modes: the nearest search looks at the whole list and keeps the best, the
// other returns the first acceptable zone. Unlike in GetNearestZone, an occupied zone is rejected
// here even when all zones are searched.
HideAndSeekZone* HideAndSeekZonesController::FindZone(Engine::Vector3 point, bool onlyEmpty, bool nearest,
                                                      std::optional<float> playerCheckDistance,
                                                      std::optional<float> playerCheckAngle) const {
    const size_t count = onlyEmpty ? emptyZones.size() : allZones.size();
    if (count == 0) {
        return nullptr;
    }
    const Engine::Transform* body = PlayerBody();
    const Engine::Vector3 bodyPosition = body != nullptr ? body->Position() : Engine::Vector3::Zero();
    // The upward direction only fills the variable: without a body both player checks below are
    // skipped.
    const Engine::Vector3 toPlayer =
        body != nullptr ? (bodyPosition - point).Normalized() : Engine::Vector3::Up();

    // A random start with the first acceptable zone after it: a random acceptable zone, though one
    // right after a run of rejected zones is the likelier pick.
    const size_t start = nearest ? 0 : static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(count)));
    HideAndSeekZone* candidate = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (size_t visited = 0; visited < count; ++visited) {
        // Wraps past the end so that each zone is visited once: five zones and a start of 3 give
        // 3, 4, 0, 1, 2.
        const size_t index = (start + visited) % count;
        HideAndSeekZone* zone = onlyEmpty ? emptyZones[index] : allZones[index].get();
        const Engine::Transform* spot = zone->Transform();
        if (spot == nullptr || zone->OccupiedUnit() != nullptr) {
            continue;
        }
        const Engine::Vector3 position = spot->Position();
        const float distance = Engine::Vector3::Distance(position, point);
        // In the random mode best stays infinite, so no finite distance is rejected here.
        if (!(distance < best)) {
            continue;
        }
        if (body != nullptr) {
            if (playerCheckDistance &&
                Engine::Vector3::Distance(position, bodyPosition) < *playerCheckDistance) {
                continue;
            }
            // The angle is measured at the search point, between the way to the zone and the way
            // to the player. A limit of a right angle drops a zone 45 degrees off the player's
            // direction and keeps one on the opposite side.
            if (playerCheckAngle && Engine::Vector3::Angle(position - point, toPlayer) < *playerCheckAngle) {
                continue;
            }
        }
        if (!nearest) {
            return zone;
        }
        candidate = zone;
        // Updated only after the player checks, so a close zone that they reject does not shut out
        // an acceptable one farther away.
        best = distance;
    }
    return candidate;
}

std::vector<std::unique_ptr<HideAndSeekZone>> HideAndSeekZonesController::GenerateZones(bool getChilds) {
    // An authored list wins over the children. Collected children are stored in the same field, so
    // a later call reuses them even if the hierarchy has changed since.
    if (getChilds && zonesTransforms.empty()) {
        zonesTransforms = GetChildZonesTransforms();
    }
    std::vector<std::unique_ptr<HideAndSeekZone>> zones;
    for (const Engine::Ref<Engine::SceneObject>& spot : zonesTransforms) {
        // An authored entry whose object is gone makes no spot to walk to.
        if (spot.Get() != nullptr) {
            zones.push_back(std::make_unique<HideAndSeekZone>(spot.Get()));
        }
    }
    return zones;
}

// Returns active objects at every depth below this one, not just direct children, so a grouping
// object between them becomes a spot as well.
std::vector<Engine::Ref<Engine::SceneObject>> HideAndSeekZonesController::GetChildZonesTransforms() const {
    std::vector<Engine::Ref<Engine::SceneObject>> transforms;
    CollectActiveDescendants(GetTransform(), transforms);
    return transforms;
}

}  // namespace MainProject
