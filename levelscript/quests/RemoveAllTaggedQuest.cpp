/*
 * Feeds the polling base with the container's count for a set of tags; without a level context or
 * container the count is zero, which completes the quest.
 */
#include "levelscript/quests/RemoveAllTaggedQuest.h"

#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"

namespace MainProject {

RemoveAllTaggedQuest::RemoveAllTaggedQuest(Engine::Component& host, std::span<const ObjectTag* const> tags)
    : targetTags(tags.begin(), tags.end()) {
    // Polling calls the CountTargets override, so it starts here, once targetTags is filled, and
    // not in a base constructor.
    StartPolling(host);
}

int RemoveAllTaggedQuest::CountTargets() {
    const InGameContext* context = InGameContext::Current.get();
    if (context == nullptr || context->Container == nullptr) {
        return 0;
    }
    return context->Container->GetCount(InGameContainer::Tags(targetTags));
}

}  // namespace MainProject
