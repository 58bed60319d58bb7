/*
 * Turns the player's steps into and out of the forge's trigger into showing and hiding the HUD's
 * upgrade button. Both callbacks drop other bodies first, then look the button up through the
 * current level context. No pointer is kept between calls, and with no context, HUD or button the
 * event passes without effect.
 */
#include "levelscript/hud/panels/ForgeBuilding.h"

#include "frame/context/InGameContext.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/UpgradeButton.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/stats/UnitStatsPlayer.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {
namespace {

GameUI::Panels::UpgradeButton* Button() {
    UiPart::UiInGame* hud = InGameContext::Current != nullptr ? InGameContext::Current->UiInGame : nullptr;
    return hud != nullptr ? hud->UpgradeButton.Get() : nullptr;
}

// Looks at the collider's own object; the component on a parent does not count.
bool IsPlayersBody(const Engine::Collider& shape) {
    return shape.GetObject().GetComponent<UnitPart::UnitStatsPlayer>() != nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(ForgeBuilding);

void ForgeBuilding::OnTriggerEnter(Engine::Collider& other) {
    if (!IsPlayersBody(other)) {
        return;
    }
    if (GameUI::Panels::UpgradeButton* button = Button()) {
        button->Show(false);
    }
}

void ForgeBuilding::OnTriggerExit(Engine::Collider& other) {
    // A body that dies inside goes back to its pool, which leaves the trigger too.
    if (!IsPlayersBody(other)) {
        return;
    }
    if (GameUI::Panels::UpgradeButton* button = Button()) {
        button->Hide();
    }
}

}  // namespace MainProject
