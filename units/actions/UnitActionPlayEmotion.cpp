/*
 * Forwards the unit and the authored emotion asset, null when none was set, to the shared emotion
 * helper.
 */
#include "units/actions/UnitActionPlayEmotion.h"

#include "platform/data/TypeRegistry.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"

namespace MainProject::UnitPart {

TOWNHOLD_REFLECTED(UnitActionPlayEmotion);

void UnitActionPlayEmotion::Apply(IUnit& target) const {
    EmotionExtensions::PlayEmotion(&target, emotion);
}

}  // namespace MainProject::UnitPart
