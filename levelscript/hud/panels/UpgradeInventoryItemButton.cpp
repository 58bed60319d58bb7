/*
 * Runs one weapon's card in the upgrade panel. Activate draws the whole card from the stored
 * level, the upgrade table and the player's money; a click goes to DoUpgrade, which checks again,
 * takes the payment, raises the level and calls Activate once more. The card keeps only the
 * weapon, so levels and prices are read afresh each time. Arrow pop-ups are kept in a list and
 * used again.
 */
#include "levelscript/hud/panels/UpgradeInventoryItemButton.h"

#include <string>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/inventory/UpgradesConfig.h"
#include "frame/inventory/UserInventoryController.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "levelscript/hud/panels/CardArrows.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/weapons/WeaponConfig.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(UpgradeInventoryItemButton);

using MainProject::UpgradeLevel;

namespace {

MainProject::UserInventoryController* Inventory() {
    return MainProject::InGameContext::Current != nullptr
               ? MainProject::InGameContext::Current->InventoryController()
               : nullptr;
}

// Levels count from zero, and with no inventory the weapon is taken to be at the first.
int StoredLevel(const MainProject::WeaponPart::WeaponConfig* weapon) {
    const MainProject::UserInventoryController* inventory = Inventory();
    return inventory != nullptr ? inventory->GetLevelOfWeapon(weapon) : 0;
}

// Having exactly the price is enough. A missing currency controller counts as no money, which lets
// DoUpgrade use the controller without a further check.
bool CanPay(const UpgradeLevel& level) {
    return Game::CurrencyController != nullptr &&
           Game::CurrencyController->GetCount(level.CurrencyType) >= level.CurrencyCount;
}

void PlayUiSound(const SoundPart::SoundEventConfig* sound) {
    if (sound != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(sound);
    }
}

void SetShown(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetText(Engine::Text* text, std::string value) {
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

void SetSprite(Engine::Image* image, const Engine::Sprite* sprite) {
    if (image != nullptr) {
        image->Sprite = sprite;
    }
}

}  // namespace

// A config that is already set wins over the game's; while neither exists, each call tries again.
const MainProject::UpgradesConfig* UpgradeInventoryItemButton::Upgrades() {
    if (configOfUpgrades == nullptr && Game::GameConfig != nullptr) {
        configOfUpgrades = Game::GameConfig->UpgradesConfig;
    }
    return configOfUpgrades;
}

void UpgradeInventoryItemButton::Awake() {
    if (Engine::Button* button = blockButton.Get()) {
        button->OnClick.AddListener(this, &UpgradeInventoryItemButton::DoUpgrade);
    }
}

// A punch cut short by switching the card off could leave it at an odd size, so the tween is
// dropped first and the scale restored after it.
void UpgradeInventoryItemButton::OnEnable() {
    Engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(Engine::Vector3::One());
}

// Pop-ups still playing are ended here, which also makes them free for TakeArrows.
void UpgradeInventoryItemButton::OnDisable() {
    for (const Engine::Ref<CardArrows>& arrows : arrowsList) {
        if (CardArrows* popUp = arrows.Get()) {
            popUp->Deactivate();
        }
    }
}

void UpgradeInventoryItemButton::Activate(const MainProject::WeaponPart::WeaponConfig* weapon) {
    const MainProject::UpgradesConfig* upgrades = Upgrades();
    const int level = StoredLevel(weapon);
    // Without an upgrade table the maximum is zero, so a weapon at level zero or above counts as
    // fully upgraded and the table is not touched further down.
    const int max = upgrades != nullptr ? upgrades->GetMaxLevelOfWeapon(weapon) : 0;
    ActiveWeapon = weapon;
    GetObject().SetActive(true);

    if (weapon != nullptr) {
        // The table's key is shown as its localized name; a key the table lacks reads as itself.
        SetText(itemNameText.Get(), Engine::TavrelKit::getLocalizedString(weapon->LocalizationKey));
        SetSprite(icon.Get(), weapon->VisualSprite);
    }
    // Shown one higher than stored: level 0 reads "lvl 1".
    SetText(levelText.Get(), "lvl " + std::to_string(level + 1));

    const bool upgradable = level < max;
    SetShown(maxLevelObject.Get(), !upgradable);
    SetShown(priceText.Get() != nullptr ? &priceText->GetObject() : nullptr, upgradable);
    SetShown(upgradeButtonGemObject.Get(), upgradable);
    if (Engine::Button* button = blockButton.Get()) {
        // The button stays clickable when only the money is lacking, so that DoUpgrade can answer
        // with the refusal sound and the punch.
        button->Interactable = upgradable;
        SetSprite(button->GetObject().GetComponent<Engine::Image>(),
                  upgradable ? defaultBlockSprite : maxLevelBlockSprite);
    }
    SetSprite(upgradeButtonImage.Get(), upgradable ? defaultButtonSprite : maxLevelButtonSprite);
    if (!upgradable) {
        return;
    }
    const UpgradeLevel* next = upgrades->GetUpgradeInfoOfWeapon(weapon);
    if (next == nullptr) {
        return;
    }
    // Replaces the default sprite set above, so this check has to come after it.
    if (!CanPay(*next)) {
        SetSprite(upgradeButtonImage.Get(), noMoneyButtonSprite);
    }
    SetText(priceText.Get(), std::to_string(next->CurrencyCount));
    const MainProject::PlayerCurrencyConfig* currencies =
        Game::GameConfig != nullptr ? Game::GameConfig->CurrencyConfig : nullptr;
    const auto* info = currencies != nullptr ? currencies->GetCurrencyInfo(next->CurrencyType) : nullptr;
    // An unknown currency clears the image, so an earlier weapon's currency does not stay beside
    // the new price.
    SetSprite(currencyImage.Get(), info != nullptr ? info->CurrencySprite : nullptr);
}

void UpgradeInventoryItemButton::Deactivate() {
    GetObject().SetActive(false);
}

// The card may have been drawn some time ago, so the level and the money are tested again before
// anything is paid. The price belongs to the level before the raise and is therefore read and paid
// first.
void UpgradeInventoryItemButton::DoUpgrade() {
    const MainProject::UpgradesConfig* upgrades = Upgrades();
    const int level = StoredLevel(ActiveWeapon);
    if (upgrades == nullptr || level >= upgrades->GetMaxLevelOfWeapon(ActiveWeapon)) {
        return;
    }
    const UpgradeLevel* next = upgrades->GetUpgradeInfoOfWeapon(ActiveWeapon);
    if (next == nullptr) {
        return;
    }
    if (!CanPay(*next)) {
        PlayUiSound(badSource);
        Punch();
        return;
    }
    PlayUiSound(completeSource);
    if (CardArrows* popUp = TakeArrows()) {
        popUp->Activate(GetTransform(), "lvl " + std::to_string(level + 1));
    }
    // Paid as a pick-up, so the HUD's money message shows what was spent.
    Game::CurrencyController->AddCurrency(next->CurrencyType, -next->CurrencyCount,
                                          MainProject::MoneyChangeReason::PickUp);
    if (MainProject::UserInventoryController* inventory = Inventory()) {
        inventory->IncreaseLevelWeapon(ActiveWeapon);
    }
    // Redraws only after both the payment and the new level are in place, so the next price and
    // the no-money sprite are up to date when the listeners of OnUpgraded run.
    Activate(ActiveWeapon);
    OnUpgraded.Raise();
    // Comes last because switching the card on again, as a listener might, would stop the tween in
    // OnEnable.
    Punch();
}

// Returns an idle pop-up if there is one and makes a new one otherwise. Two quick upgrades need
// two pop-ups; a third, made after the first has ended, takes that one again, so the list grows
// only to the number playing at once. The result is null without a template, and the upgrade then
// goes on without arrows.
CardArrows* UpgradeInventoryItemButton::TakeArrows() {
    for (const Engine::Ref<CardArrows>& arrows : arrowsList) {
        if (CardArrows* popUp = arrows.Get(); popUp != nullptr && !popUp->IsActive()) {
            return popUp;
        }
    }
    if (!arrowTemplate) {
        return nullptr;
    }
    Engine::InstantiateParams params;
    Engine::SceneObject* parent = arrowsParentTransform.Get();
    // Without a parent of their own the pop-ups hang on the card itself.
    params.parent = parent != nullptr ? &parent->GetTransform() : &GetTransform();
    params.worldSpace = false;
    CardArrows* popUp = Engine::Instantiate(arrowTemplate, params);
    if (popUp != nullptr) {
        arrowsList.emplace_back(popUp);
    }
    return popUp;
}

// Each punch starts from full size with the previous tween stopped, so fast clicks do not add up
// to a card that stays too large or too small.
void UpgradeInventoryItemButton::Punch() {
    Engine::Transform& card = GetTransform();
    card.SetLocalScale(Engine::Vector3::One());
    Engine::Tweens::Kill(card);
    Engine::Tweens::PunchScale(card, Engine::Vector3(PUNCH, PUNCH, PUNCH), PUNCH_TIME, PUNCH_VIBRATO,
                               PUNCH_ELASTICITY);
}

}  // namespace GameUI::Panels
