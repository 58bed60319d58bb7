/*
 * Passes a click on to the debug panel together with the level index that Initialize stored. Start
 * hooks the click up on the button of the same object, and until Initialize has supplied a panel a
 * click does nothing.
 */
#include "levelscript/hud/panels/LevelSelectionButton.h"

#include "levelscript/hud/panels/DebugPanel.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace GameUI {

TOWNHOLD_COMPONENT(LevelSelectionButton);

void LevelSelectionButton::Initialize(int id, const std::string& levelName, DebugPanel* panel) {
    debugPanel = panel;
    levelId = id;
    if (selfText) {
        selfText->SetText(levelName);
    }
}

void LevelSelectionButton::OnClick() {
    if (debugPanel) {
        debugPanel->SetLevel(levelId);
    }
}

void LevelSelectionButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) {
        button->OnClick.AddListener(this, [this] { OnClick(); });
    }
}

}  // namespace GameUI
