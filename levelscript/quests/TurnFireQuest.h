#pragma once

#include "levelscript/quests/PollingQuest.h"

namespace MainProject {

/// Done once nothing registered with the level's fire simulation burns.
class TurnFireQuest : public PollingQuest {
public:
    explicit TurnFireQuest(Engine::Component& host);

private:
    int CountTargets() override;
};

}  // namespace MainProject
