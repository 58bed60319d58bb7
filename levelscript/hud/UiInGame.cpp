#include "levelscript/hud/UiInGame.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiInGame);

void UiInGame::Initialize() {
    if (initialized) {
        return;
    }
    initialized = true;
}

}  // namespace MainProject::UiPart
