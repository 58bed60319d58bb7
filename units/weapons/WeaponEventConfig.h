#pragma once

#include "platform/data/Reflected.h"
#include "units/weapons/WeaponEvent.h"

namespace MainProject::WeaponPart {

/// One weapon stage as an asset: the argument of the attack clips' animation events.
class WeaponEventConfig : public Engine::Asset {
public:
    WeaponPart::WeaponEvent WeaponEvent = WeaponPart::WeaponEvent::NoN;  ///< the stage the event raises

    template <class V>
    void VisitFields(V& visit) {
        visit("WeaponEvent", WeaponEvent);
    }
};

}  // namespace MainProject::WeaponPart
