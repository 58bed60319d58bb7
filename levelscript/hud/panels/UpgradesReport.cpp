/*
 * Adds two sections to the run report, one for the owned weapons and one for the upgrade HUD. A
 * launch hook registers the section functions, which read the current level afresh whenever they
 * are called. They only read game state, and each missing link from the level down to a card
 * yields null, zero or an empty array instead of a failure.
 */
#include "levelscript/hud/panels/UpgradesReport.h"

#include "frame/context/InGameContext.h"
#include "frame/inventory/UserInventoryController.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/UpgradeButton.h"
#include "levelscript/hud/panels/UpgradeInventoryItemButton.h"
#include "levelscript/hud/panels/UpgradePanel.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"
#include "platform/ui/graphics/Text.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {
namespace {

// Hands over the functions themselves, not their results, so registering needs no level to exist
// yet.
void AddUpgradesReport() {
    Engine::RunReport::SetSection("inventory", &InventoryReportSection);
    Engine::RunReport::SetSection("upgrades", &UpgradesReportSection);
}

const UserInventoryController* Inventory() {
    return InGameContext::Current != nullptr ? InGameContext::Current->InventoryController() : nullptr;
}

Engine::Json WeaponJson(const WeaponPart::WeaponConfig* weapon) {
    return weapon != nullptr ? Engine::Json(weapon->Name()) : Engine::Json();
}

// Three outcomes: null when the part does not exist, false when it or a parent is switched off,
// true when it is showing.
Engine::Json Shown(const Engine::Component* part) {
    return part != nullptr ? Engine::Json(part->GetObject().IsActiveInHierarchy()) : Engine::Json();
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddUpgradesReport);

// The result is an array even without a level, so a reader can tell it from a null field.
Engine::Json InventoryReportSection() {
    Engine::Json weapons = Engine::Json::array();
    if (const UserInventoryController* inventory = Inventory()) {
        for (const UserInventoryController::WeaponInfo& entry : inventory->ActiveWeapons) {
            weapons.push_back({{"weapon", WeaponJson(entry.WeaponConfig)}, {"level", entry.Level}});
        }
    }
    return weapons;
}

Engine::Json UpgradesReportSection() {
    const UiPart::UiInGame* hud =
        InGameContext::Current != nullptr ? InGameContext::Current->UiInGame : nullptr;
    const GameUI::Panels::UpgradePanel* panel = hud != nullptr ? hud->UpgradesPanel() : nullptr;
    const GameUI::Panels::UpgradeButton* button = hud != nullptr ? hud->UpgradeButton.Get() : nullptr;
    const UserInventoryController* inventory = Inventory();
    Engine::Json cards = Engine::Json::array();
    // Stays a JSON null unless an info line is found on a visible panel.
    Engine::Json info;
    if (panel != nullptr) {
        for (const auto& ref : panel->Buttons()) {
            const GameUI::Panels::UpgradeInventoryItemButton* card = ref.Get();
            if (card == nullptr) {
                continue;
            }
            // A card that is switched on inside a hidden panel still reports active as false,
            // because the whole parent chain counts. The level comes from the inventory, not from
            // the card's text, and is 0 without an inventory.
            cards.push_back(
                {{"weapon", WeaponJson(card->ActiveWeapon)},
                 {"active", card->GetObject().IsActiveInHierarchy()},
                 {"level", inventory != nullptr ? inventory->GetLevelOfWeapon(card->ActiveWeapon) : 0}});
        }
        // ShownInfo ignores the panel's parents, hence the second check: a line left on in a
        // closed panel must not be reported.
        if (const Engine::Text* text = panel->ShownInfo();
            text != nullptr && panel->GetObject().IsActiveInHierarchy()) {
            info = text->GetText();
        }
    }
    Engine::Json section = Engine::Json::object();
    section["button"] = Shown(button);
    section["panel"] = Shown(panel);
    section["info"] = std::move(info);
    section["cards"] = std::move(cards);
    return section;
}

}  // namespace MainProject
