/*
 * Registers `GameConfig` for reflection, including in full several of the asset types that its
 * header only forward-declares.
 */
#include "frame/GameConfig.h"

#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/inventory/UpgradesConfig.h"
#include "frame/levels/LevelsConfig.h"
#include "frame/tags/ObjectTag.h"
#include "levelscript/camera/InGameCameraOptionsConfig.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "units/weapons/WeaponConfig.h"

TOWNHOLD_REFLECTED(GameConfig);
