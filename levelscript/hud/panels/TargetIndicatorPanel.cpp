#include "levelscript/hud/panels/TargetIndicatorPanel.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(TargetIndicatorPanel);

}  // namespace MainProject::UiPart
