#include "levelscript/hud/panels/UpgradePanel.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(UpgradePanel);

}  // namespace GameUI::Panels
