/*
 * Forwards a scene event to the referenced controller, which ignores a graph that is already
 * active; a null graph leaves the unit without a current step.
 */
#include "units/ai/ChangeBrainHelper.h"

#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "units/ai/SimpleAIController.h"
#include "units/ai/SimpleBrainConfig.h"

namespace MainProject::SimpleAI {

TOWNHOLD_COMPONENT(ChangeBrainHelper);
TOWNHOLD_METHOD(ChangeBrainHelper, ChangeBrain);

void ChangeBrainHelper::ChangeBrain() {
    if (SimpleAIController* controller = AI.Get()) {
        controller->ChangeBrain(NewConfig);
    }
}

}  // namespace MainProject::SimpleAI
