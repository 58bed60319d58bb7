#include "levelscript/hud/panels/UpgradeButton.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(UpgradeButton);

}  // namespace GameUI::Panels
