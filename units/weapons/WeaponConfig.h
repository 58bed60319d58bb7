#pragma once

#include "platform/data/Reflected.h"

namespace MainProject::WeaponPart {

/// A weapon asset. The owned weapons are stored by the asset's name and found again among
/// `GameConfig::AllUnitWeapons`; weapons compare by identity.
class WeaponConfig : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::WeaponPart
