#include "levelscript/hud/HealthBarPanel.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(HealthBarPanel);

void HealthBarPanel::Add(UnitPart::IHealth*, UnitPart::IUnit*, Engine::Vector3) {}

void HealthBarPanel::Remove(UnitPart::IHealth*) {}

}  // namespace MainProject::UiPart
