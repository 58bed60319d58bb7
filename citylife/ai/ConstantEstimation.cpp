/*
 * Registers the asset and makes its estimation, which copies the value when built, so later
 * changes to the asset do not reach it.
 */
#include "citylife/ai/ConstantEstimation.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(ConstantEstimationConfig);

std::unique_ptr<Estimation> ConstantEstimationConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<ConstantEstimation>(target, *this);
}

}  // namespace MainProject
