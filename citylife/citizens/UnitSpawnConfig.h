#pragma once

#include <vector>

#include "citylife/ai/BrainConfig.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Reflected.h"
#include "platform/data/Template.h"
#include "units/movement/SpeedData.h"
#include "units/stats/FearCustomData.h"
#include "units/stats/PleasureCustomData.h"
#include "units/teams/TeamConfig.h"

namespace MainProject {

namespace UnitPart {
class IUnit;
}

/// Spawns one configured unit from the level's object pool: every unit made during play (citizens,
/// the player's respawned body, units of the level script) comes through one of these.
class UnitSpawnConfig : public Engine::Asset {
public:
    Engine::TemplateRef<UnitPart::IUnit> CitizenTemplate;   ///< the unit to take from the pool
    const MainProject::BrainConfig* BrainConfig = nullptr;  ///< given to the unit; empty keeps the template's
    /// Walking and running speeds; a normal speed of 0 keeps the template's.
    UnitPart::SpeedData SpeedData;
    float speedRandomFactor = 0.0f;           ///< each speed varies by up to this fraction, 0..1; 0 for none
    const TeamConfig* DefaultTeam = nullptr;  ///< given to the unit; empty keeps the template's
    UnitPart::PleasureCustomData PleasureData;
    UnitPart::FearCustomData FearData;
    std::vector<const ObjectTag*> addTags;  ///< added for the unit in the level's tag registry

    /// The template to take; a fixed one here.
    virtual const Engine::Template* SpawnTemplate() const { return CitizenTemplate.asset; }

    /// The unit taken from the pool at a world pose and configured; null when the template gives no unit.
    UnitPart::IUnit* SpawnOne(Engine::Vector3 position, Engine::Quaternion rotation) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("CitizenTemplate", CitizenTemplate);
        visit("BrainConfig", BrainConfig);
        visit("SpeedData", SpeedData);
        visit("speedRandomFactor", speedRandomFactor);
        visit("DefaultTeam", DefaultTeam);
        visit("PleasureData", PleasureData);
        visit("FearData", FearData);
        visit("addTags", addTags);
    }
};

}  // namespace MainProject
