#pragma once

#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/Event.h"

namespace MainProject {
class CarObject;
}

namespace MainProject::UnitPart {

class UnitIdProxy;

/// (unit handle, killer): the unit died.
using UnitDeadEvent = Engine::Event<const UnitIdProxy&, const InGameObjectIdProxy&>;
/// (unit handle, new car or null): the unit got into or out of a car.
using UnitChangeCarEvent = Engine::Event<const UnitIdProxy&, CarObject*>;
/// (unit handle, value): the unit's availability or, on a handle, its alive state changed.
using UnitChangeFlagEvent = Engine::Event<const UnitIdProxy&, bool>;

}  // namespace MainProject::UnitPart
