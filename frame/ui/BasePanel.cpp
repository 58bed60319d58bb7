#include "frame/ui/BasePanel.h"

#include "platform/core/SceneObject.h"
#include "platform/data/Methods.h"

namespace GameUI::Panels {

// Buttons and clips of authored interfaces open and close panels by name.
TOWNHOLD_METHOD(BasePanel, Show);
TOWNHOLD_METHOD(BasePanel, Hide);
TOWNHOLD_METHOD(BasePanel, Activate);
TOWNHOLD_METHOD(BasePanel, Deactivate);

void BasePanel::Activate() {
    GetObject().SetActive(true);
}

void BasePanel::Deactivate() {
    GetObject().SetActive(false);
}

}  // namespace GameUI::Panels
