#pragma once

namespace MainProject::UnitPart {

/// What a health change does; authored data stores the number.
enum class HealthChangeEventType {
    Non = 0,
    Set = 10,
    Damage = 20,
    Heal = 30,
};

}  // namespace MainProject::UnitPart
