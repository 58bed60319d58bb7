/*
 * Keeps one sitting going at a time: Update waits for the current one to complete, lets the pause
 * pass and has SeatNearest pick a unit and start the next. While no unit fits, nextSeatTime stays
 * put, so the search runs again in the next update.
 */
#include "units/interactions/SittingDebugStarter.h"

#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"
#include "units/interactions/InteractionSitting.h"

namespace MainProject {

TOWNHOLD_COMPONENT(SittingDebugStarter);

void SittingDebugStarter::Update() {
    if (current != nullptr) {
        if (!current->IsCompleted()) {
            return;
        }
        current.reset();
        nextSeatTime = Engine::Time::GameTime() + pause;
    }
    if (Engine::Time::GameTime() >= nextSeatTime) {
        SeatNearest();
    }
}

void SittingDebugStarter::OnDisable() {
    if (current != nullptr && current->CanBeInterruptedNow()) {
        current->Interrupt();
    }
    // Drops this component's share alone; a registered sitting is still held by the controller's
    // list, which steps its clean-up to the end.
    current.reset();
}

void SittingDebugStarter::SeatNearest() {
    InGameContext* context = InGameContext::Current.get();
    if (context == nullptr || context->Container == nullptr) {
        return;
    }
    Engine::SceneObject* anchorObject = sitAnchor.Get() != nullptr ? sitAnchor.Get() : &GetObject();
    Engine::Transform& anchor = anchorObject->GetTransform();
    const UserUnitController* user = context->UserUnitController;

    UnitPart::IUnit* nearest = nullptr;
    // Compared as squares, which spares the root. A radius of 3 gives a limit of 9; a unit 2 away
    // lowers it to 4. On a tie the later unit wins.
    float nearestSqrDistance = radius * radius;
    for (const UnitPart::UnitIdProxy& handle : context->Container->ActiveUnits) {
        UnitPart::IUnit* unit = handle.Value();
        if (unit == nullptr || !unit->IsAvailable() || unit->CurrentCar() != nullptr || unit->IsPlayer() ||
            (user != nullptr && user->Current().IsEqual(unit))) {
            continue;
        }
        const float sqrDistance = (unit->transform().Position() - anchor.Position()).SqrMagnitude();
        if (sqrDistance <= nearestSqrDistance) {
            nearest = unit;
            nearestSqrDistance = sqrDistance;
        }
    }
    if (nearest == nullptr) {
        return;
    }
    current = std::make_shared<InteractionSitting>(nearest, &anchor, duration);
    // If the registration fails, the sitting counts as completed, so the next update drops it and
    // the pause passes before another try.
    current->Start();
}

}  // namespace MainProject
