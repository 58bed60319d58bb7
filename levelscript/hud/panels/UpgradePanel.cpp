/*
 * Keeps the upgrade cards in step with the owned weapons and the upgrade table, and picks the info
 * line. Show walks the inventory, refreshes or hides the card a weapon already has, and creates
 * one where a next level is on offer. A new card reports its purchases to OnUpgraded, which runs
 * Show again with the remembered blacksmith flag.
 */
#include "levelscript/hud/panels/UpgradePanel.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/inventory/UpgradesConfig.h"
#include "frame/inventory/UserInventoryController.h"
#include "levelscript/hud/panels/UpgradeInventoryItemButton.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Text.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(UpgradePanel);

// A table set on the panel wins; otherwise the game's table is looked up and kept. A null result
// is not kept, so the next call tries again.
const MainProject::UpgradesConfig* UpgradePanel::Upgrades() {
    if (configOfUpgrades == nullptr && Game::GameConfig != nullptr) {
        configOfUpgrades = Game::GameConfig->UpgradesConfig;
    }
    return configOfUpgrades;
}

void UpgradePanel::Show(bool withBlacksmith, bool force) {
    lastBlacksmithState = withBlacksmith;
    CanvasGroupPanel::Show();
    // Without a blacksmith this stays true until some weapon counts as offered. If both of two
    // owned weapons need one for their next level, offered ends at 0 and the blacksmith text
    // shows; if one of them does not, its card clears the flag and the line is hidden.
    bool blacksmithMissing = !withBlacksmith;
    int offered = 0;
    const MainProject::UpgradesConfig* upgrades = Upgrades();
    MainProject::UserInventoryController* inventory =
        MainProject::InGameContext::Current != nullptr
            ? MainProject::InGameContext::Current->InventoryController()
            : nullptr;
    if (upgrades != nullptr && inventory != nullptr) {
        // A copy: a card bought inside this loop may not change the list, but stay safe if it does.
        const std::vector<MainProject::UserInventoryController::WeaponInfo> owned = inventory->ActiveWeapons;
        for (const auto& entry : owned) {
            const auto* weapon = entry.WeaponConfig;
            const MainProject::UpgradeLevel* info = upgrades->GetUpgradeInfoOfWeapon(weapon);
            bool hasCard = false;
            for (const Engine::Ref<UpgradeInventoryItemButton>& ref : buttons) {
                UpgradeInventoryItemButton* card = ref.Get();
                if (card == nullptr || card->ActiveWeapon != weapon) {
                    continue;
                }
                // Set before the checks below, so a weapon whose card gets hidden is not given a
                // second card further down.
                hasCard = true;
                if ((force && info == nullptr) ||
                    (info != nullptr && !withBlacksmith && info->RequireBlacksmith)) {
                    card->Deactivate();
                    continue;
                }
                // A card switched off earlier stays off, yet it counts as offered.
                if (card->GetObject().IsActiveSelf()) {
                    card->Activate(weapon);
                }
                ++offered;
                blacksmithMissing = false;
                break;
            }
            // A weapon that is already at its last level when first seen gets no card, while one
            // that reaches it later keeps its card unless forced.
            if (hasCard || info == nullptr || upgrades->GetMaxLevelOfWeapon(weapon) < 1 ||
                (!withBlacksmith && info->RequireBlacksmith) || !templateObject) {
                continue;
            }
            Engine::InstantiateParams params;
            Engine::SceneObject* anchor = buttonsAnchor.Get();
            params.parent = anchor != nullptr ? &anchor->GetTransform() : &GetTransform();
            params.worldSpace = false;
            UpgradeInventoryItemButton* card = Engine::Instantiate(templateObject, params);
            if (card == nullptr) {
                continue;
            }
            card->Activate(weapon);
            buttons.emplace_back(card);
            // Cards are reused by later calls, so subscribing only at creation keeps it to one
            // re-sync per purchase.
            card->OnUpgraded.Subscribe(this, &UpgradePanel::OnUpgraded);
            ++offered;
            blacksmithMissing = false;
        }
    }
    if (blacksmithMissing) {
        ShowInfo(NEED_BLACKSMITH_TEXT);
    } else if (offered > 0) {
        ShowInfo(nullptr);
    } else {
        ShowInfo(ALL_UPGRADED_TEXT);
    }
}

void UpgradePanel::OnUpgraded() {
    Show(lastBlacksmithState, false);
}

void UpgradePanel::ShowInfo(const char* text) {
    Engine::Text* info = infoText.Get();
    if (info == nullptr) {
        return;
    }
    info->GetObject().SetActive(text != nullptr);
    if (text != nullptr) {
        info->SetText(text);
    }
}

// Looks only at the line's own switch, so the result can be non-null while the panel itself is
// hidden; callers that care must check the panel too.
const Engine::Text* UpgradePanel::ShownInfo() const {
    const Engine::Text* info = infoText.Get();
    return info != nullptr && info->GetObject().IsActiveSelf() ? info : nullptr;
}

}  // namespace GameUI::Panels
