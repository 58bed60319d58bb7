/*
 * Backs the default switch and events of a unit with one block, allocated when a default getter is
 * first called, so kinds overriding them all never pay for it.
 */
#include "frame/units/IUnit.h"

namespace MainProject::UnitPart {

struct IUnit::DefaultState {
    Shared::TokenBool IsDisabled{false, Shared::TokenBool::ResultCalculationType::OR};
    UnitDeadEvent OnDead;
    UnitChangeCarEvent OnChangeCar;
    UnitChangeFlagEvent OnChangeIsAvailable;
};

IUnit::IUnit() = default;
// Defined here because destroying the pointer needs the complete state type.
IUnit::~IUnit() = default;

IUnit::DefaultState& IUnit::Defaults() {
    if (!defaults) {
        defaults = std::make_unique<DefaultState>();
    }
    return *defaults;
}

Shared::TokenBool& IUnit::IsDisabled() {
    return Defaults().IsDisabled;
}

UnitDeadEvent& IUnit::OnDead() {
    return Defaults().OnDead;
}

UnitChangeCarEvent& IUnit::OnChangeCar() {
    return Defaults().OnChangeCar;
}

UnitChangeFlagEvent& IUnit::OnChangeIsAvailable() {
    return Defaults().OnChangeIsAvailable;
}

}  // namespace MainProject::UnitPart
