/*
 * Registers AnimationAttackIdConfig with the reflection system, beside its single visited field.
 */
#include "units/animation/AnimationAttackIdConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_REFLECTED(AnimationAttackIdConfig);

}  // namespace MainProject::UnitPart
