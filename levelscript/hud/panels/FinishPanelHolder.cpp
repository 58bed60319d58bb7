#include "levelscript/hud/panels/FinishPanelHolder.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(FinishPanelHolder);

void FinishPanelHolder::ShowFinish() {}

}  // namespace MainProject::UiPart
