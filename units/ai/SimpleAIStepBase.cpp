/*
 * Supplies the shared behaviour of steps: taking the unit and asset at initialisation, reading the
 * think delay from that asset, and remembering the previous step.
 */
#include "units/ai/SimpleAIStepBase.h"

#include "platform/data/TypeRegistry.h"
#include "units/ai/SimpleAIStepConfigBase.h"
#include "units/ai/SimpleBrainConfig.h"

namespace MainProject::SimpleAI {

TOWNHOLD_REFLECTED(SimpleBrainConfig);

std::unique_ptr<SimpleAIStepBase> SimpleAIStepConfigBase::GenerateStep(UnitPart::IUnit* unit) const {
    // Must precede the build, because Initialize copies the unit from the asset.
    Unit = unit;
    return GenerateStepImplementation();
}

float SimpleAIStepBase::ThinkDelay() const {
    return Config != nullptr ? Config->ThinkDelay : 0.0f;
}

void SimpleAIStepBase::Initialize(const SimpleAIStepConfigBase& config) {
    Unit = config.Unit;
    Config = &config;
}

void SimpleAIStepBase::Enter(SimpleAIStepBase* previousStep) {
    if (previousStep != nullptr) {
        PreviousStep = previousStep;
    }
}

}  // namespace MainProject::SimpleAI
