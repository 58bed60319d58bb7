#include "citylife/ai/AiController.h"

#include <algorithm>

#include "frame/ids/IBrainTarget.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AiController);

void AiController::AddObject(IBrainTarget* target, const BrainConfig* brain) {
    if (target == nullptr || brain == nullptr) {
        return;
    }
    registered.push_back(Registration{target, brain});
}

void AiController::RemoveObject(IBrainTarget* target) {
    std::erase_if(registered, [target](const Registration& registration) {
        return registration.Target.Get() == target || !registration.Target;
    });
}

}  // namespace MainProject
