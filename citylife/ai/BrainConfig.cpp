/*
 * Registers the brain asset and makes brains from it; each keeps a pointer to the asset, which
 * must outlive it.
 */
#include "citylife/ai/BrainConfig.h"

#include "citylife/ai/Brain.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(BrainConfig);

std::unique_ptr<Brain> BrainConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<Brain>(target, *this);
}

}  // namespace MainProject
