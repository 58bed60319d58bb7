/*
 * Registers the non-player driver, which adds nothing to AnimationControllerBase.
 */
#include "units/animation/CommonAnimationController.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(CommonAnimationController);

}  // namespace MainProject::UnitPart
