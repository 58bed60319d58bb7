/*
 * Feeds the polling base with the number of registered flammables now on fire, so a spreading fire
 * can raise the destination and each one put out raises the current value.
 */
#include "levelscript/quests/TurnFireQuest.h"

#include "frame/context/InGameContext.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"

namespace MainProject {

TurnFireQuest::TurnFireQuest(Engine::Component& host) {
    StartPolling(host);
}

int TurnFireQuest::CountTargets() {
    const InGameContext* context = InGameContext::Current.get();
    const FirePart::FlammableController* fire =
        context != nullptr ? context->FlammableController.Get() : nullptr;
    // Without a fire controller there is nothing to put out, and zero completes the quest.
    if (fire == nullptr) {
        return 0;
    }
    int burning = 0;
    for (const Engine::Ref<FirePart::IFlammable>& flammable : fire->AllFlammables()) {
        // A reference that no longer resolves is skipped, so a destroyed flammable counts as put
        // out.
        if (const FirePart::IFlammable* target = flammable.Get();
            target != nullptr && target->FlameState() == FirePart::FlameState::OnFire) {
            ++burning;
        }
    }
    return burning;
}

}  // namespace MainProject
