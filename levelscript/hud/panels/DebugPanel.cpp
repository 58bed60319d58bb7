/*
 * Lists the authored levels as buttons and switches the whole HUD between hidden and shown. Start
 * first runs Initialize, which gathers the hiders and applies the static uiHided flag to them,
 * then makes the buttons and wires the switch. Buttons and SetLevel share one numbering, the index
 * in the authored sequence.
 */
#include "levelscript/hud/panels/DebugPanel.h"

#include <string>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsConfig.h"
#include "frame/levels/LevelsController.h"
#include "frame/ui/PanelHider.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/HidenMenu.h"
#include "levelscript/hud/panels/LevelSelectionButton.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/controls/Button.h"

namespace GameUI {

TOWNHOLD_COMPONENT(DebugPanel);

namespace {

// Null when either config is missing, so callers check it before use. The entries of the list can
// be null too, as Start allows for.
const std::vector<const MainProject::LevelInfo*>* AuthoredLevels() {
    if (Game::GameConfig == nullptr || Game::GameConfig->LevelsConfig == nullptr) {
        return nullptr;
    }
    return &Game::GameConfig->LevelsConfig->LevelsSequence;
}

}  // namespace

void DebugPanel::CollectHudHiders() {
    // The in-level HUD's root; a HUD of another kind (the chat's) is the top of the menu's hierarchy.
    const auto* inGame = GetComponentInParent<MainProject::UiPart::UiInGame>(true);
    const Engine::Transform& hud = inGame != nullptr ? inGame->GetTransform() : GetTransform().Root();
    const auto* menu = GetComponentInParent<Shared::Helpers::UI::HidenMenu>(true);
    // Without a HidenMenu above, only this panel's own subtree counts as the menu.
    const Engine::Transform* menuRoot = menu != nullptr ? &menu->GetTransform() : &GetTransform();
    for (Shared::Helpers::UI::PanelHider* hider :
         hud.GetObject().GetComponentsInChildren<Shared::Helpers::UI::PanelHider>(true)) {
        // The menu's own hiders are left out, since hiding them would take away the switch that
        // brings the HUD back.
        if (!hider->GetTransform().IsChildOf(*menuRoot)) {
            panelsToHide.emplace_back(hider);
        }
    }
}

void DebugPanel::Initialize() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    // An authored list is used as it is; the HUD is searched only when the list is empty.
    if (panelsToHide.empty()) {
        CollectHudHiders();
    }
    // The flag is static while the hiders belong to the current HUD, so a panel made in a new
    // level has to hide them again. When the HUD is shown, nothing is touched.
    if (!uiHided) {
        return;
    }
    for (const auto& hider : panelsToHide) {
        if (hider) {
            hider->SetDisableInteractable(false);
            hider->Hide(this, true);
        }
    }
}

void DebugPanel::OnClickHideUi() {
    // Flipped before the loop, so the loop applies the new state: false becomes true and the
    // hiders are hidden.
    uiHided = !uiHided;
    for (const auto& hider : panelsToHide) {
        if (!hider) {
            continue;
        }
        if (uiHided) {
            hider->SetDisableInteractable(false);
            hider->Hide(this, true);
        } else {
            hider->SetDisableInteractable(true);
            hider->Show(this, true);
        }
    }
}

void DebugPanel::SetLevel(int id) {
    const auto* levels = AuthoredLevels();
    // The sign is tested before the cast, because -1 as size_t would be a huge number. With 10
    // levels, ids 0 to 9 pass and 10 is reported as an error.
    if (levels == nullptr || id < 0 || static_cast<size_t>(id) >= levels->size() ||
        Game::LevelsController == nullptr) {
        Engine::Log::Error("[DebugPanel] No level " + std::to_string(id) + " in the level sequence");
        return;
    }
    Game::LevelsController->LoadCustom((*levels)[static_cast<size_t>(id)], false);
}

void DebugPanel::Start() {
    Initialize();
    if (!levelsListed && selectionTemplate) {
        // Set before the levels are looked up, so the list is built at most once; a missing config
        // leaves the menu without level buttons.
        levelsListed = true;
        if (const auto* levels = AuthoredLevels()) {
            Engine::InstantiateParams params;
            params.parent = selectionParent ? &selectionParent->GetTransform() : &GetTransform();
            params.worldSpace = false;
            for (size_t index = 0; index < levels->size(); ++index) {
                if (LevelSelectionButton* button = Engine::Instantiate(selectionTemplate, params)) {
                    const MainProject::LevelInfo* level = (*levels)[index];
                    // A null entry still gets its button, with an empty name. The number passed is
                    // the loop index, so a failed instantiation does not shift the later ones.
                    button->Initialize(static_cast<int>(index), level != nullptr ? level->Name() : "", this);
                }
            }
        }
    }
    if (hideUiButton) {
        hideUiButton->OnClick.AddListener(this, [this] { OnClickHideUi(); });
    }
}

}  // namespace GameUI
