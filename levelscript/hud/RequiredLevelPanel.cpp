#include "levelscript/hud/RequiredLevelPanel.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(RequiredLevelPanel);

void RequiredLevelPanel::ShowRequiredLevel(int, Engine::Transform*) {}

}  // namespace MainProject::UiPart
