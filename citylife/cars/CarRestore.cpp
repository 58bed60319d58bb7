/*
 * Sets and gives back the car state that a climb touches: the body's kinematic flag, the drive
 * model, the get-in trigger and the doors. Restore is built from the two setters and the door
 * helper, and a component the car lacks is skipped. The see-through target is a separate matter,
 * passed to the controller of the current game context.
 */
#include "citylife/cars/CarRestore.h"

#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/BaseVehicleController.h"
#include "citylife/cars/CarInteractionHelper.h"
#include "citylife/cars/CarObject.h"
#include "frame/context/InGameContext.h"
#include "levelscript/camera/AlphaOverlappingController.h"
#include "levelscript/camera/IAlphaOverlappedTarget.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace MainProject {
namespace {

void ShutAtOnce(CarDoorController& door) {
    door.isOpened = false;
    if (Engine::SceneObject* object = door.target.Get()) {
        // The door's tween is killed before the rotation is set; left running, it would turn the
        // door away from its shut pose again.
        Engine::Tweens::Kill(object->GetTransform());
        object->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    }
}

}  // namespace

void CarRestore::SetBodyKinematic(CarObject& car, bool kinematic) {
    if (Engine::Rigidbody* body = car.GetComponent<Engine::Rigidbody>()) {
        body->IsKinematic = kinematic;
    }
}

void CarRestore::SetDriveModelEnabled(CarObject& car, bool enabled) {
    if (BaseVehicleController* driveModel = car.GetComponent<BaseVehicleController>()) {
        driveModel->SetEnabled(enabled);
    }
}

void CarRestore::Restore(CarObject& car, bool resetInput) {
    SetBodyKinematic(car, false);
    car.SetTriggerVisualState(true);
    if (CarInteractionHelper* helper = car.GetComponent<CarInteractionHelper>()) {
        ShutAtOnce(helper->leftDoor);
        ShutAtOnce(helper->rightDoor);
    }
    // CarUnitWatch::CallOff asks for this only after a climb out; after a climb in, input and
    // drive model stay as they are.
    if (resetInput) {
        if (BaseCarInputProvider* input = car.GetComponent<BaseCarInputProvider>()) {
            input->Reset();
        }
        SetDriveModelEnabled(car, true);
    }
}

void CarRestore::SetSeeThroughTarget(Engine::SceneObject& object) {
    AlphaOverlappingController* seeThrough =
        InGameContext::Current != nullptr ? InGameContext::Current->AlphaOverlappingController : nullptr;
    IAlphaOverlappedTarget* target = object.GetComponent<IAlphaOverlappedTarget>();
    if (seeThrough != nullptr && target != nullptr) {
        seeThrough->SetNewTarget(target);
    }
}

}  // namespace MainProject
