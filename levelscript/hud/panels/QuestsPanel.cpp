#include "levelscript/hud/panels/QuestsPanel.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(QuestsPanel);

}  // namespace MainProject::UiPart
