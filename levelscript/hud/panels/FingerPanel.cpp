#include "levelscript/hud/panels/FingerPanel.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(FingerPanel);

}  // namespace MainProject::UiPart
