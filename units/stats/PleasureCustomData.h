#pragma once

namespace MainProject::UnitPart {

/// A spawn's own pleasure for the unit it makes, applied by the unit's stats.
struct PleasureCustomData {
    bool UseCustomPleasure = false;     ///< false leaves the stats as the template has them
    float BasePleasureValue = 0;        ///< starting pleasure, >= 0
    float PleasurePerSecond = -1;       ///< drift per second of game time; 0 for none
    float RandomPleasureOffset = 0.1f;  ///< the start varies by up to this fraction of the base, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("UseCustomPleasure", UseCustomPleasure);
        visit("BasePleasureValue", BasePleasureValue);
        visit("PleasurePerSecond", PleasurePerSecond);
        visit("RandomPleasureOffset", RandomPleasureOffset);
    }
};

}  // namespace MainProject::UnitPart
