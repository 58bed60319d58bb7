/*
 * Steps a list of shared interactions by index, so one registered from inside a step is simply
 * appended and still reached before the walk ends.
 */
#include "units/interactions/InteractionController.h"

#include "platform/data/TypeRegistry.h"
#include "units/interactions/InteractionBase.h"

namespace MainProject {

TOWNHOLD_COMPONENT(InteractionController);

void InteractionController::RegisterNew(std::shared_ptr<InteractionBase> interaction) {
    if (interaction != nullptr) {
        activeInteractions.push_back(std::move(interaction));
    }
}

void InteractionController::Update() {
    size_t index = 0;
    while (index < activeInteractions.size()) {
        // A copy: the update may register others and so move the list.
        std::shared_ptr<InteractionBase> interaction = activeInteractions[index];
        if (!interaction->IsCompleted()) {
            interaction->Update();
            if (!interaction->IsCompleted()) {
                ++index;
                continue;
            }
        }
        // Erased before the release, so code run by the release no longer finds it in the list;
        // the local pointer keeps the object alive through that call.
        activeInteractions.erase(activeInteractions.begin() + static_cast<std::ptrdiff_t>(index));
        interaction->Release();
    }
}

}  // namespace MainProject
