#pragma once

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

namespace MainProject::UnitPart {
class IHealth;
class IUnit;
}  // namespace MainProject::UnitPart

namespace MainProject::UiPart {

/// The HUD's floating health bars over units. For now it only takes the healths in and out; the bars
/// themselves come later.
class HealthBarPanel : public Engine::Component {
public:
    /// A bar for the health, pinned `offset` (world space, metres) above it; `unit` may be null.
    void Add(UnitPart::IHealth* health, UnitPart::IUnit* unit, Engine::Vector3 offset);
    void Remove(UnitPart::IHealth* health);

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UiPart
