#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Template.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {
class UpgradesConfig;
namespace WeaponPart {
class WeaponConfig;
}
}  // namespace MainProject

namespace GameUI::Panels {

class CardArrows;

/// One card of the upgrade panel: a weapon's name, icon, level and the price of its next level; a tap
/// buys that level.
class UpgradeInventoryItemButton : public Engine::Component {
public:
    static constexpr float PUNCH = 0.3f;          ///< scale added at the punch's peak
    static constexpr float PUNCH_TIME = 0.66f;    ///< game seconds
    static constexpr int PUNCH_VIBRATO = 5;       ///< oscillations over the punch
    static constexpr float PUNCH_ELASTICITY = 1;  ///< 0..1, how far the punch swings back

    /// Raised after a paid upgrade.
    Engine::Event<> OnUpgraded;

    /// Shows the card for `weapon` with its stored level and the next price.
    void Activate(const MainProject::WeaponPart::WeaponConfig* weapon);
    /// Switches the card off.
    void Deactivate();
    /// Buys the next level when the player can pay it; punches the card either way.
    void DoUpgrade();

    const MainProject::WeaponPart::WeaponConfig* ActiveWeapon = nullptr;  ///< the weapon of the card

    const std::vector<Engine::Ref<CardArrows>>& Arrows() const { return arrowsList; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("itemNameText", itemNameText);
        visit("levelText", levelText);
        visit("priceText", priceText);
        visit("icon", icon);
        visit("maxLevelObject", maxLevelObject);
        visit("upgradeButtonGemObject", upgradeButtonGemObject);
        visit("arrowTemplate", arrowTemplate);
        visit("arrowsParentTransform", arrowsParentTransform);
        visit("completeSource", completeSource);
        visit("badSource", badSource);
        visit("blockButton", blockButton);
        visit("upgradeButtonImage", upgradeButtonImage);
        visit("currencyImage", currencyImage);
        visit("defaultBlockSprite", defaultBlockSprite);
        visit("maxLevelBlockSprite", maxLevelBlockSprite);
        visit("defaultButtonSprite", defaultButtonSprite);
        visit("maxLevelButtonSprite", maxLevelButtonSprite);
        visit("noMoneyButtonSprite", noMoneyButtonSprite);
        visit("configOfUpgrades", configOfUpgrades);
    }

private:
    const MainProject::UpgradesConfig* Upgrades();
    /// The first switched-off pop-up, else a new one.
    CardArrows* TakeArrows();
    void Punch();

    Engine::Ref<Engine::Text> itemNameText;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::SceneObject> maxLevelObject;          // shown at the last level
    Engine::Ref<Engine::SceneObject> upgradeButtonGemObject;  // the price badge, shown below it
    Engine::TemplateRef<CardArrows> arrowTemplate;
    Engine::Ref<Engine::SceneObject> arrowsParentTransform;  // parent of new pop-ups; the card's when empty
    std::vector<Engine::Ref<CardArrows>> arrowsList;         // pop-ups made for this card, reused
    const SoundPart::SoundEventConfig* completeSource = nullptr;  // paid
    const SoundPart::SoundEventConfig* badSource = nullptr;       // refused
    Engine::Ref<Engine::Button> blockButton;                      // the tap area
    Engine::Ref<Engine::Image> upgradeButtonImage;
    Engine::Ref<Engine::Image> currencyImage;
    const Engine::Sprite* defaultBlockSprite = nullptr;
    const Engine::Sprite* maxLevelBlockSprite = nullptr;
    const Engine::Sprite* defaultButtonSprite = nullptr;
    const Engine::Sprite* maxLevelButtonSprite = nullptr;
    const Engine::Sprite* noMoneyButtonSprite = nullptr;
    const MainProject::UpgradesConfig* configOfUpgrades = nullptr;  // empty: the game's table
};

}  // namespace GameUI::Panels
