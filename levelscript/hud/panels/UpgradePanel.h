#pragma once

#include <vector>

#include "frame/ui/CanvasGroupPanel.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Template.h"

namespace Engine {
class Text;
}

namespace MainProject {
class UpgradesConfig;
}

namespace GameUI::Panels {

class UpgradeInventoryItemButton;

/// The forge's weapon upgrade panel: one card per owned weapon the forge can still upgrade, and a line
/// of info when it offers none.
class UpgradePanel : public CanvasGroupPanel {
public:
    static constexpr const char* NEED_BLACKSMITH_TEXT = "Need blacksmith!";
    static constexpr const char* ALL_UPGRADED_TEXT = "All upgraded!";

    using CanvasGroupPanel::Show;
    /// Shows the panel and syncs its cards with the inventory. `force` also hides the cards of weapons
    /// that have no next level; without it such a card keeps its max-level look.
    void Show(bool withBlacksmith, bool force);
    /// A card was bought: re-sync without forcing.
    void OnUpgraded();

    /// The cards in order of creation; a card is never destroyed.
    const std::vector<Engine::Ref<UpgradeInventoryItemButton>>& Buttons() const { return buttons; }
    /// The info line when shown, else null.
    const Engine::Text* ShownInfo() const;

    template <class V>
    void VisitFields(V& visit) {
        CanvasGroupPanel::VisitFields(visit);
        visit("templateObject", templateObject);
        visit("buttonsAnchor", buttonsAnchor);
        visit("infoText", infoText);
        visit("configOfUpgrades", configOfUpgrades);
    }

private:
    const MainProject::UpgradesConfig* Upgrades();
    void ShowInfo(const char* text);

    Engine::TemplateRef<UpgradeInventoryItemButton> templateObject;  // a card
    Engine::Ref<Engine::SceneObject> buttonsAnchor;  // parent of the cards; the panel when empty
    std::vector<Engine::Ref<UpgradeInventoryItemButton>> buttons;
    Engine::Ref<Engine::Text> infoText;
    bool lastBlacksmithState = false;
    const MainProject::UpgradesConfig* configOfUpgrades = nullptr;  // empty: the game's table
};

}  // namespace GameUI::Panels
