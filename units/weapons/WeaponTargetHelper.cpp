/*
 * Picks what a weapon aims at and returns it as a direction plus a handle. The unit search first
 * tries to keep the previous target and only then asks the level's unit index for the nearest
 * attackable one; the flammable search scores every candidate afresh. Nothing is stored between
 * calls, so a target is kept only if the caller passes the last result back in.
 */
#include "units/weapons/WeaponTargetHelper.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"
#include "units/teams/TeamController.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject::WeaponPart {

using Engine::Vector3;

namespace {

// Serves units and flammables alike through their common base. The direction is a snapshot of both
// positions at this moment, while the handle lets a later search find the same target again.
WeaponTargetData MakeTarget(const IWeaponController& owner, const IInGameObject& target) {
    return WeaponTargetData{
        WeaponTargetHelper::DirectionTo(owner.transform().Position(), target.transform().Position()),
        target.CurrentObjectProxy()};
}

bool IsRevengeTarget(const IWeaponController& owner, const UnitPart::IUnit& unit) {
    const std::unordered_set<InGameObjectIdProxy>* revenge = owner.RevengeTargets();
    if (revenge == nullptr || revenge->empty()) {
        return false;
    }
    // By object id: the unit's current life is the one the handle was made for.
    const int id = unit.ProxyId();
    // A linear walk, so its cost grows with the set; the caller asks only about allies to keep it
    // rare. Null handles are passed over before their id is compared.
    for (const InGameObjectIdProxy& handle : *revenge) {
        if (!handle.IsNull() && handle.Id() == id) {
            return true;
        }
    }
    return false;
}

}  // namespace

Vector3 WeaponTargetHelper::DirectionTo(Vector3 from, Vector3 to) {
    const Vector3 offset = to - from;
    const float length = offset.Magnitude();
    // From (0, 0, 0) to (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8). Without the
    // threshold, two equal points would divide zero by zero.
    return length < MIN_DIRECTION_LENGTH ? Vector3::Zero() : offset / length;
}

bool WeaponTargetHelper::IsAttackable(const IWeaponController& owner, const UnitPart::IUnit& unit) {
    // Compared by scene object, since owner and unit are seen through different interfaces. The
    // owner stands at distance zero from itself and would win a nearest search if it passed.
    if (&unit.sceneObject() == &owner.sceneObject()) {
        return false;
    }
    const IInGameObject* self = owner.InGameObject();
    // An owner without an in-game object is judged with a null team, and the team controller
    // decides what that means.
    const TeamConfig* ownTeam = self != nullptr ? self->Team() : nullptr;
    // Before the game-wide relations exist nobody is an ally, as for the teams themselves.
    const bool allies =
        Game::TeamController != nullptr && Game::TeamController->IsAllies(ownTeam, unit.Team());
    // An enemy needs no look through the revenge list, which grows with every attacker.
    return !allies || IsRevengeTarget(owner, unit);
}

UnitPart::IUnit* WeaponTargetHelper::NearestAttackable(const IWeaponController& owner, float range) {
    InGameContext* context = InGameContext::Current.get();
    // A negative range would square to a positive one.
    if (range < 0.0f || context == nullptr || context->Container == nullptr) {
        return nullptr;
    }
    // Distance first, through the index; the virtual team checks run only on units that would win.
    return context->Container->ActiveUnits.FindNearest(
        owner.transform().Position(), range,
        [&owner](const UnitPart::IUnit& unit) { return IsAttackable(owner, unit); });
}

std::optional<WeaponTargetData> WeaponTargetHelper::FindAmongUnits(
    IWeaponController* owner, IWeapon* weapon, const std::optional<WeaponTargetData>& previous) {
    if (owner == nullptr || weapon == nullptr) {
        return std::nullopt;
    }
    const float range = weapon->TargetingRange();
    // Zero ends the search here, before the previous target is looked at; the helper below turns
    // away only negative ranges.
    if (range <= 0.0f) {
        return std::nullopt;
    }
    // A target that still qualifies wins even over a nearer unit, so the aim does not jump between
    // units that pass each other.
    if (previous.has_value()) {
        if (const IInGameObject* kept = previous->Target.Value()) {
            const float sqrDistance =
                (kept->transform().Position() - owner->transform().Position()).SqrMagnitude();
            // Strictly inside: with range 2, a target exactly 2 away gives 4 < 4 and is dropped.
            // The new search below includes that distance, so it may pick the same unit again,
            // this time with the team check.
            if (kept->sceneObject().IsActiveInHierarchy() && sqrDistance < range * range) {
                // The handle stays but the direction is measured again, because either side may
                // have moved.
                return WeaponTargetData{
                    DirectionTo(owner->transform().Position(), kept->transform().Position()),
                    previous->Target};
            }
        }
    }
    if (const UnitPart::IUnit* nearest = NearestAttackable(*owner, range)) {
        return MakeTarget(*owner, *nearest);
    }
    return std::nullopt;
}

std::optional<WeaponTargetData> WeaponTargetHelper::FindFlammable(IWeaponController* owner, IWeapon* weapon,
                                                                  const std::optional<WeaponTargetData>&,
                                                                  float preferredDistance) {
    if (owner == nullptr || weapon == nullptr) {
        return std::nullopt;
    }
    const InGameContext* context = InGameContext::Current.get();
    const FirePart::FlammableController* fire = context != nullptr ? context->FlammableController : nullptr;
    if (fire == nullptr) {
        return std::nullopt;
    }
    const float range = weapon->TargetingRange();
    if (range < 0.0f) {
        return std::nullopt;
    }
    const Vector3 origin = owner->transform().Position();
    const Engine::SceneObject* own = &owner->sceneObject();
    const FirePart::IFlammable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Engine::Ref<FirePart::IFlammable>& entry : fire->AllFlammables()) {
        const FirePart::IFlammable* flammable = entry.Get();
        // Skips entries whose object is gone, the owner itself and whatever has no flame state to
        // put out.
        if (flammable == nullptr || &flammable->sceneObject() == own ||
            flammable->FlameState() == FirePart::FlameState::Non) {
            continue;
        }
        const float sqrDistance = (flammable->transform().Position() - origin).SqrMagnitude();
        if (sqrDistance > range * range) {
            continue;
        }
        // The score is how far the distance misses the preferred one. With a preference of 2,
        // objects at 1 and 2.5 score 1 and 0.5, so the farther one wins; with 0 the nearest wins.
        const float score = std::fabs(std::sqrt(sqrDistance) - preferredDistance);
        // Strictly less, so among equal scores the first one in the list stays.
        if (best == nullptr || score < bestScore) {
            best = flammable;
            bestScore = score;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return MakeTarget(*owner, *best);
}

bool WeaponTargetHelper::FindAnyTargetAtRange(IWeaponController* owner, float range) {
    return owner != nullptr && NearestAttackable(*owner, range) != nullptr;
}

}  // namespace MainProject::WeaponPart
