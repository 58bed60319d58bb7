/*
 * Ties a callback to a unit leaving play and undoes a half-finished climb. Start subscribes to two
 * events of the unit's handle under this object's address, and Stop or the destructor removes
 * both. CallOff keeps no state and is meant to be called from such a callback.
 */
#include "citylife/cars/CarUnitWatch.h"

#include <utility>

#include "citylife/cars/CarRestore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "units/movement/IUnitMoveController.h"
#include "units/movement/UnitFaceController.h"

namespace MainProject {

CarUnitWatch::~CarUnitWatch() {
    Stop();
}

void CarUnitWatch::Start(const UnitPart::UnitIdProxy& watched, std::function<void()> onGone) {
    Stop();
    unit = watched;
    watching = true;
    unit.OnChangeAlive().Subscribe(this, [onGone](const UnitPart::UnitIdProxy&, bool alive) {
        if (!alive) {
            onGone();
        }
    });
    // The handler above holds its own copy of the callback, so this last one may take it by move.
    // Either event can run it, so the callback must cope with a second call.
    unit.OnDead().Subscribe(this, [onGone = std::move(onGone)](const UnitPart::UnitIdProxy&,
                                                               const InGameObjectIdProxy&) { onGone(); });
}

void CarUnitWatch::Stop() {
    // The flag makes repeated stops harmless, such as the destructor's after an explicit one.
    if (!watching) {
        return;
    }
    watching = false;
    unit.OnChangeAlive().UnsubscribeAll(this);
    unit.OnDead().UnsubscribeAll(this);
}

void CarUnitWatch::CallOff(Climb climb, Engine::SceneObject* unitObject, CarObject* car) {
    if (unitObject != nullptr) {
        Engine::Tweens::Kill(unitObject->GetTransform());
        if (auto* face = unitObject->GetComponent<UnitPart::UnitFaceController>()) {
            if (climb == Climb::In) {
                face->SetLookTarget(nullptr);
            } else {
                face->ReleaseForceForwardDirection();
            }
        }
        if (auto* locomotion = unitObject->GetComponent<UnitPart::IUnitMoveController>()) {
            locomotion->SetKinematicState(false);
        }
    }
    if (car != nullptr) {
        CarRestore::Restore(*car, climb == Climb::Out);
    }
}

}  // namespace MainProject
