#pragma once

#include "platform/core/Event.h"
#include "units/weapons/WeaponEvent.h"

namespace MainProject::WeaponPart {

using WeaponStageEvent = Engine::Event<WeaponEvent>;

/// Hands out the weapon stages that the unit's attack clips raise (the unit's visual root).
class IWeaponEventDispatcher {
public:
    virtual ~IWeaponEventDispatcher() = default;
    virtual WeaponStageEvent& OnWeaponEvent() = 0;
};

}  // namespace MainProject::WeaponPart
