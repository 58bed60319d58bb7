/*
 * Tests for null first, so the handle's own `IsAvailable` is asked only afterwards.
 */
#include "units/UnitIdProxyExtensions.h"

#include "frame/units/UnitIdProxy.h"

namespace MainProject::UnitPart {

bool UnitIdProxyExtensions::IsAvailable(const UnitIdProxy& handle) {
    return !handle.IsNull() && handle.IsAvailable();
}

}  // namespace MainProject::UnitPart
