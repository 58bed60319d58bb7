/*
 * Shows labels naming the tool level that is needed, from a list that grows on demand. The panel
 * gives a request to the first label that is switched off, and otherwise builds another from its
 * template. A label's own active flag is the whole free-or-busy state: `Show` sets it and
 * `Deactivate` clears it.
 */
#include "levelscript/hud/RequiredLevelPanel.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Text.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(RequiredLevelComponent);
TOWNHOLD_METHOD(RequiredLevelComponent, Deactivate);
TOWNHOLD_COMPONENT(RequiredLevelPanel);

// Level 0 reads "Required level of tool = 1", and 2147483647 reads 2147483648. Without a text the
// label is still switched on and so counts as busy.
void RequiredLevelComponent::Show(int level, Engine::Transform*) {
    GetObject().SetActive(true);
    if (Engine::Text* text = textMesh.Get()) {
        // Through 64 bits, so the highest level does not wrap.
        text->SetText("Required level of tool = " + std::to_string(static_cast<long long>(level) + 1));
    }
}

void RequiredLevelComponent::Deactivate() {
    GetObject().SetActive(false);
}

void RequiredLevelPanel::ShowRequiredLevel(int level, Engine::Transform* target) {
    for (const Engine::Ref<RequiredLevelComponent>& element : elements) {
        RequiredLevelComponent* label = element.Get();
        // Tests the label's own flag, not the hierarchy's: under a switched-off parent every label
        // would otherwise look free, and one in use would be overwritten. Empty references stay in
        // the list and are passed over.
        if (label != nullptr && !label->GetObject().IsActiveSelf()) {
            label->Show(level, target);
            return;
        }
    }
    if (!templateObject) {
        return;
    }
    Engine::InstantiateParams params;
    params.parent = &GetTransform();
    params.worldSpace = false;
    RequiredLevelComponent* made = Engine::Instantiate(templateObject, params);
    if (made == nullptr) {
        return;
    }
    made->Show(level, target);
    elements.emplace_back(made);
}

}  // namespace MainProject::UiPart
