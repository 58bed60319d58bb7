/*
 * Captures a unit's id through the base class and compares handles by it.
 */
#include "units/UnitIdProxy.h"

#include "units/IUnit.h"

namespace MainProject::UnitPart {

UnitIdProxy::UnitIdProxy(IUnit& unit) : ProxyById<IUnit>(unit) {}

// Unlike `operator==`, this answers false for two null handles, since a null `other` fails at
// once.
bool UnitIdProxy::Equals(const UnitIdProxy& other) const {
    return !other.IsNull() && other.id == id;
}

bool UnitIdProxy::Equals(const IUnit* other) const {
    return other != nullptr && other->ProxyId() == id;
}

bool UnitIdProxy::operator==(const UnitIdProxy& other) const {
    if (IsNull() || other.IsNull()) {
        return IsNull() && other.IsNull();
    }
    return other.id == id;
}

}  // namespace MainProject::UnitPart
