#pragma once

namespace MainProject::UnitPart {

/// A spawn's own fear for the unit it makes, applied by the unit's stats.
struct FearCustomData {
    bool UseCustom = false;            ///< false leaves the stats as the template has them
    float BaseValue = 0;               ///< starting fear, >= 0
    float PerSecond = -1;              ///< drift per second of game time; 0 for none
    float RandomOffset = 0.1f;         ///< the start varies by up to this fraction of the base, >= 0
    float AddOnDeath = 0;              ///< fear added by a death within hearing range
    float AddOnDeathRandomOffset = 0;  ///< that amount varies by up to this fraction of itself, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("UseCustom", UseCustom);
        visit("BaseValue", BaseValue);
        visit("PerSecond", PerSecond);
        visit("RandomOffset", RandomOffset);
        visit("AddOnDeath", AddOnDeath);
        visit("AddOnDeathRandomOffset", AddOnDeathRandomOffset);
    }
};

}  // namespace MainProject::UnitPart
