#include "levelscript/hud/panels/DebugPanel.h"

#include "platform/data/TypeRegistry.h"

namespace GameUI {

TOWNHOLD_COMPONENT(DebugPanel);

}  // namespace GameUI
