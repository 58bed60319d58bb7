#pragma once

#include <span>
#include <vector>

#include "levelscript/quests/PollingQuest.h"

namespace MainProject {

class ObjectTag;

/// Done once nothing in the level holds any of the tags.
class RemoveAllTaggedQuest : public PollingQuest {
public:
    RemoveAllTaggedQuest(Engine::Component& host, std::span<const ObjectTag* const> tags);

private:
    int CountTargets() override;

    std::vector<const ObjectTag*> targetTags;
};

}  // namespace MainProject
