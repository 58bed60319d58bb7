/*
 * Prepares the finish board early and shows it on demand. Awake picks a template and makes a
 * hidden instance under this object; ShowFinish has the level's finish controller fill it, shows
 * it and hides the listed panels.
 */
#include "levelscript/hud/panels/FinishPanelHolder.h"

#include "frame/context/InGameContext.h"
#include "frame/ui/PanelHider.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "levelscript/hud/panels/FinishPanelBase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(FinishPanelHolder);

namespace {

FinishControllerBase* LevelFinish() {
    const InGameContext* context = InGameContext::Current.get();
    return context != nullptr ? context->FinishController.Get() : nullptr;
}

}  // namespace

void FinishPanelHolder::Awake() {
    const Engine::TemplateRef<GameUI::Panels::FinishPanelBase>* source = &defaultFinishPanelTemplate;
    if (const FinishControllerBase* finish = LevelFinish()) {
        // The level's own template wins only when it is really set; a null or empty one leaves the
        // default in place.
        if (const auto* own = finish->GetFinishPanelTemplate(); own != nullptr && *own) {
            source = own;
        }
    }
    // With no template at all there is no board, so ShowFinish returns early and BoardShown stays
    // false.
    if (!*source) {
        return;
    }
    Engine::InstantiateParams params;
    params.parent = &GetTransform();
    params.worldSpace = false;
    if (GameUI::Panels::FinishPanelBase* panel = Engine::Instantiate(*source, params)) {
        currentFinishPanel = panel;
        panel->Deactivate();
    }
}

void FinishPanelHolder::ShowFinish() {
    GameUI::Panels::FinishPanelBase* panel = currentFinishPanel.Get();
    if (panel == nullptr) {
        return;
    }
    // Filled before Show, because a board may read its data as soon as it is shown, as
    // FinishPanelWithCard does.
    if (FinishControllerBase* finish = LevelFinish()) {
        finish->SetupFinishPanel(*panel);
    }
    // Set before Show, which completes the level, so code that runs during the completion already
    // sees the board as shown.
    boardShown = true;
    panel->Show();
    for (const Engine::Ref<Shared::Helpers::UI::PanelHider>& hider : hideOnFinish) {
        if (Shared::Helpers::UI::PanelHider* target = hider.Get()) {
            target->Hide(Shared::TokenOwner(this), false);
        }
    }
}

}  // namespace MainProject::UiPart
