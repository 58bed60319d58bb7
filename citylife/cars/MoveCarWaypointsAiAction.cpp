/*
 * Drives a car from waypoint to waypoint as a coroutine resumed at intervals. Once a route exists,
 * the waypoint nearest the car becomes `closestPoint` and its successor `nextPoint`. Each pass
 * writes motor and steer input toward `nextPoint`, then moves the pair one point on if the car is
 * near it or beyond it. `HasPassed` measures along the leg between the two, so they have to change
 * together. The run ends when there is no next point.
 */
#include "citylife/cars/MoveCarWaypointsAiAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/cars/ICar.h"
#include "citylife/cars/ICarInputProvider.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(MoveCarWaypointsAiActionConfig);

std::unique_ptr<AiAction> MoveCarWaypointsAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<MoveCarWaypointsAiAction>(target, *this);
}

MoveCarWaypointsAiAction::MoveCarWaypointsAiAction(ISceneObject& target,
                                                   const MoveCarWaypointsAiActionConfig& config)
    : AiActionCarBase(target, config), trafficRouteController(FindRoute()) {}

TrafficRouteController* MoveCarWaypointsAiAction::FindRoute() {
    const InGameContext* context = InGameContext::Current.get();
    const TrafficManager* traffic = context != nullptr ? context->TrafficManager.Get() : nullptr;
    return traffic != nullptr ? traffic->TrafficRouteController() : nullptr;
}

bool MoveCarWaypointsAiAction::HasPassed(Engine::Vector3 position) const {
    const WaypointBase* from = closestPoint.Get();
    const WaypointBase* to = nextPoint.Get();
    // Without two distinct points there is no leg to measure along, so nothing counts as passed.
    if (from == nullptr || to == nullptr || from == to) {
        return false;
    }
    Engine::Vector3 leg = to->Target().Position() - from->Target().Position();
    Engine::Vector3 beyond = position - to->Target().Position();
    leg.y = 0.0f;
    beyond.y = 0.0f;
    // The sign tells on which side of the point the car is, seen along the leg. For a leg from x,z
    // (0,0) to (10,0), a car at (12,5) gives 2*10 = 20, passed although 5.4 m away; at (9,5) it
    // gives -10, not yet.
    return Engine::Vector3::Dot(leg, beyond) > 0.0f;
}

StepSequence MoveCarWaypointsAiAction::Implementation() {
    ICarInputProvider* input = InputProvider();
    if (Car() == nullptr || input == nullptr) {
        co_return;
    }
    // The route may come with a later scene: wait for it rather than give up.
    while (trafficRouteController.Get() == nullptr) {
        // Handing control back on each try lets the level go on; without the yield this loop would
        // never end.
        co_yield nullptr;
        trafficRouteController = FindRoute();
    }
    const Engine::Transform& selfTransform = Car()->transform();
    input->SetTransmissionState(TransmissionState::Drive);
    const ICarMoveSpeed* speed = Car()->sceneObject().GetComponent<ICarMoveSpeed>();
    // Chosen anew on each run, so a car that was interrupted rejoins the route from where it is
    // now.
    closestPoint = trafficRouteController->GetClosestWayPoint(selfTransform.Position());
    nextPoint = closestPoint.Get() != nullptr ? closestPoint->GetNextPoint() : nullptr;
    for (;;) {
        if (nextPoint.Get() == nullptr) {
            co_return;
        }
        difference = nextPoint->Target().Position() - selfTransform.Position();
        direction = difference.Normalized();
        input->SetMotorValue(direction.z);
        input->SetSteerValue(direction.x);
        // The drive model pulls with full torque all the time: a car left to it reaches a speed at
        // which it cannot take a corner.
        if (speed != nullptr && Config().MaxSpeed > 0.0f) {
            input->SetTransmissionState(speed->MoveSpeed() > Config().MaxSpeed ? TransmissionState::Neutral
                                                                               : TransmissionState::Drive);
        }
        // A car that misses a point by more than the change distance would circle it for ever.
        if (difference.Magnitude() < Config().DistanceToChangePoint || HasPassed(selfTransform.Position())) {
            // `left` and `following` come from the old pair, so both are read before the
            // assignments below. On a route A, B, C, a car reaching B from A marks A as the point
            // not to return to, and the pair becomes B and C.
            const WaypointBase* left = closestPoint.Get();
            WaypointBase* following =
                nextPoint->GetNextPoint([left](const WaypointBase& point) { return &point == left; });
            closestPoint = nextPoint;
            nextPoint = following;
        }
        co_yield AiWaitForSeconds(Config().CarMovementDelay);
    }
}

}  // namespace MainProject
