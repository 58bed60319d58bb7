/*
 * Both calls switch the holder's object off, so callers can use either, in any order, with the
 * same result.
 */
#include "levelscript/hud/panels/CarUIController.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(CarUIController);

void CarUIController::Activate() {
    GetObject().SetActive(false);
}

void CarUIController::Deactivate() {
    GetObject().SetActive(false);
}

}  // namespace MainProject::UiPart
