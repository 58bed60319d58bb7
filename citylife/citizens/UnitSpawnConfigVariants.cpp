/*
 * Supplies the base config's spawn with a template drawn at random from a list.
 */
#include "citylife/citizens/UnitSpawnConfigVariants.h"

#include "platform/core/Random.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(UnitSpawnConfigVariants);

const Engine::Template* UnitSpawnConfigVariants::SpawnTemplate() const {
    if (CitizensVariants.empty()) {
        return nullptr;
    }
    // The upper bound is left out of the draw: three variants give 0, 1 or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(CitizensVariants.size()));
    return CitizensVariants[static_cast<size_t>(index)].asset;
}

}  // namespace MainProject
