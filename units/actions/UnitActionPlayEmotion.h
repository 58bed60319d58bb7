/*
 * Declares an action that holds one emotion asset and plays it on whichever unit it is applied to,
 * keeping no per-unit state.
 */
#pragma once

#include "units/actions/UnitAction.h"

namespace MainProject::UnitPart {

class EmotionConfig;

/// Plays an emotion over the unit.
class UnitActionPlayEmotion : public UnitAction {
public:
    void Apply(IUnit& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        UnitAction::VisitFields(visit);
        visit("emotion", emotion);
    }

private:
    const EmotionConfig* emotion = nullptr;
};

}  // namespace MainProject::UnitPart
