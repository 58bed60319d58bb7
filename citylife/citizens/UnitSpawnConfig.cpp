/*
 * Takes a unit from the level's pool and lays the config's settings over what the template
 * brought. The template comes from the virtual SpawnTemplate, so a derived config changes the
 * choice of unit and shares all the configuring. Settings left at their empty value are skipped,
 * and the unit then keeps what it has.
 */
#include "citylife/citizens/UnitSpawnConfig.h"

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "frame/tags/InGameContainer.h"
#include "frame/units/IUnit.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"

namespace MainProject {

TOWNHOLD_REFLECTED(UnitSpawnConfig);

UnitPart::IUnit* UnitSpawnConfig::SpawnOne(Engine::Vector3 position, Engine::Quaternion rotation) const {
    InGameContext* context = InGameContext::Current.get();
    const Engine::Template* source = SpawnTemplate();
    if (source == nullptr) {
        return nullptr;  // a variants asset without variants spawns nothing
    }
    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    UnitPart::IUnit* unit = Shared::PopWithComponent<UnitPart::IUnit>(
        pool,
        [this](const Engine::SceneObject&) {
            return "UnitSpawnConfig " + Name() + ": the template has no unit";
        },
        source, position, rotation);
    if (unit == nullptr) {
        return nullptr;
    }

    if (BrainConfig != nullptr) {
        unit->SetCurrentBrain(BrainConfig);
    }
    UnitPart::IUnitMoveController* locomotion = unit->UnitMoveController();
    // The fixed speeds go in before the random spread, which reads the current speeds back and so
    // works on the config's values or the template's alike.
    if (SpeedData.NormalSpeed > 0.0f && locomotion != nullptr) {
        locomotion->SetCurrentSpeedData(SpeedData);
    }
    if (speedRandomFactor > 0.0f && locomotion != nullptr) {
        UnitPart::SpeedData speeds = locomotion->CurrentSpeedData();
        // Walking and running get separate draws, so their ratio varies too. A factor of 0.2 gives
        // multipliers between 0.8 and 1.2, turning a normal speed of 5 into something from 4 to 6.
        speeds.NormalSpeed *= Engine::Random::Range(1.0f - speedRandomFactor, 1.0f + speedRandomFactor);
        speeds.RunSpeed *= Engine::Random::Range(1.0f - speedRandomFactor, 1.0f + speedRandomFactor);
        locomotion->SetCurrentSpeedData(speeds);
    }
    if (DefaultTeam != nullptr) {
        unit->SetTeam(DefaultTeam);
    }
    // One custom block is enough to hand over both, so the stats also receive the block whose own
    // flag is off.
    if (PleasureData.UseCustomPleasure || FearData.UseCustom) {
        if (UnitPart::IUnitStats* stats = unit->Stats()) {
            stats->InitializeCustomPleasure(PleasureData);
            stats->InitializeCustomFear(FearData);
        }
    }
    // The tags are kept in the level's container, so without a level the unit is still returned,
    // only untagged.
    if (!addTags.empty() && context != nullptr && context->Container != nullptr) {
        context->Container->AddTags(unit, InGameContainer::Tags(addTags));
    }
    return unit;
}

}  // namespace MainProject
