#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Shared::Helpers::UI {
class PanelHider;
}

namespace GameUI {

class LevelSelectionButton;

/// The debug menu of the HUD: a button per level of the authored sequence for a direct jump, and a
/// switch that hides the HUD for screenshots. The hidden state outlives level loads.
class DebugPanel : public Engine::Component {
public:
    Engine::TemplateRef<LevelSelectionButton> selectionTemplate;  ///< one level's button
    Engine::Ref<Engine::SceneObject> selectionParent;             ///< where the level buttons go
    Engine::Ref<Engine::Button> hideUiButton;                     ///< may be empty
    /// The hiders the switch hides. Left empty, every hider of the HUD outside this menu.
    std::vector<Engine::Ref<Shared::Helpers::UI::PanelHider>> panelsToHide;

    /// Whether the HUD is hidden; false at launch, kept across level loads.
    static bool UiHided() { return uiHided; }
    /// Back to the launch state (tests).
    static void ResetHidden() { uiHided = false; }

    /// Runs once: finds the HUD's hiders when none are authored and hides them when the HUD is hidden,
    /// so it stays hidden in every new level until switched back.
    void Initialize();
    /// Flips the hidden state: hidden panels stay clickable, shown ones go back to the usual rule.
    void OnClickHideUi();
    /// Loads the level at this index of the authored sequence, without advertisements.
    void SetLevel(int id);

    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("selectionTemplate", selectionTemplate);
        visit("selectionParent", selectionParent);
        visit("hideUiButton", hideUiButton);
        visit("panelsToHide", panelsToHide);
    }

private:
    void CollectHudHiders();

    static inline bool uiHided = false;
    bool isInitialized = false;
    bool levelsListed = false;
};

}  // namespace GameUI
