#include "frame/GameConfig.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/inventory/UpgradesConfig.h"
#include "frame/inventory/WeaponName.h"
#include "frame/levels/LevelsConfig.h"
#include "frame/tags/ObjectTag.h"
#include "levelscript/camera/AlphaOverlappingConfig.h"
#include "levelscript/camera/InGameCameraOptionsConfig.h"
#include "levelscript/emoji/AllEmojiesConfig.h"
#include "levelscript/sounds/CollisionSoundsConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "units/weapons/WeaponConfig.h"

// The global settings and the upgrade table live in frame/, which only names the weapon and camera
// asset types; their fields are read here, where those types are whole.

TOWNHOLD_REFLECTED(GameConfig);

namespace MainProject {

TOWNHOLD_REFLECTED(UpgradesConfig);

const std::string& WeaponName(const WeaponPart::WeaponConfig& weapon) {
    return weapon.Name();
}

}  // namespace MainProject
