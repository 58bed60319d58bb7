/*
 * Builds an idle step and initializes it from its config before handing ownership to the caller.
 */
#include "units/ai/steps/IdleAIStep.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(IdleAIStepConfig);

std::unique_ptr<SimpleAIStepBase> IdleAIStepConfig::GenerateStepImplementation() const {
    auto step = std::make_unique<IdleAIStep>();
    step->Initialize(*this);
    return step;
}

}  // namespace MainProject::SimpleAI
