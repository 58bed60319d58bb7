/*
 * Sends a unit running to a hiding spot nobody holds. The spots' controller is looked up once, at
 * construction, from where the unit stood then, and is held weakly; a run without it ends at once.
 * A run picks a zone, sets run speed, walks under a stop condition and then sets normal speed
 * again.
 */
#include "citylife/ai/actions/HideZoneRunAndSearchAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/HidingSpots.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/hiding/HideAndSeekZonesController.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(HideZoneRunAndSearchActionConfig);

std::unique_ptr<AiAction> HideZoneRunAndSearchActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<HideZoneRunAndSearchAction>(target, *this);
}

HideZoneRunAndSearchAction::HideZoneRunAndSearchAction(ISceneObject& target,
                                                       const HideZoneRunAndSearchActionConfig& config)
    : AiActionUnitBase(target, config), zonesController(ClosestHidingSpots(target)) {}

namespace {

// A missing context, user controller or active transform gives null, and the walk then goes
// straight to the spot without turning aside.
Engine::Transform* PlayerActiveTransform() {
    const InGameContext* context = InGameContext::Current.get();
    const UserUnitController* user = context != nullptr ? context->UserUnitController.Get() : nullptr;
    return user != nullptr ? user->Current().GetActiveTransform() : nullptr;
}

}  // namespace

StepSequence HideZoneRunAndSearchAction::Implementation() {
    const HideAndSeekZonesController* spots = zonesController.Get();
    if (spots == nullptr) {
        co_return;
    }
    const Engine::Vector3 from = Target().transform().Position();
    HideAndSeekZone* zone = spots->FindZone(from, true, Config().SearchNearest,
                                            Config().MinDistanceOutsideOfPlayer, Config().MinAngleToGetPoint);
    // The second search drops the configured distance and angle, so a unit with no spot that meets
    // them can still get a less suitable one.
    if (zone == nullptr) {
        zone = spots->FindZone(from, true, false);
    }
    const Engine::Transform* at = zone != nullptr ? zone->Transform() : nullptr;
    if (at == nullptr) {
        co_return;
    }
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Run);
    }
    // The walk stops as soon as someone else takes the spot (or the spots go with their district).
    auto taken = [controller = zonesController, zone] {
        // The controller is tested first because the zone goes with it: the other way round, the
        // raw `zone` pointer would be read after its owner was gone. The reference is captured,
        // not `spots`, since this runs during the walk.
        return controller.Get() == nullptr || zone->OccupiedUnit() != nullptr;
    };
    if (Engine::Transform* player = PlayerActiveTransform()) {
        co_yield MoveExtensions::MoveByNavigationAroundTarget(Unit(), at->Position(), taken, *player, false);
    } else {
        co_yield MoveExtensions::MoveByNavigation(Unit(), at->Position(), taken, std::nullopt, -1.0f);
    }
    // Reached both on arrival and when `taken` cut the walk short, so either way the unit drops
    // out of the run.
    if (MoveController() != nullptr) {
        MoveController()->SetSpeedState(UnitPart::SpeedState::Normal);
    }
}

}  // namespace MainProject
