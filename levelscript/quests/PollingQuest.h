#pragma once

#include "levelscript/quests/BaseQuest.h"
#include "platform/core/Routine.h"

namespace Engine {
class Component;
}

namespace MainProject {

/// A quest that counts its targets once per frame on a host's routine: the destination is the most
/// targets ever seen (at least 1), the current value how many of them are gone. The count stops with
/// the quest's completion or with the host.
class PollingQuest : public BaseQuest {
public:
    ~PollingQuest() override;

protected:
    PollingQuest() = default;
    /// Counts once at once, then once per frame on `host`; with an inactive host only the first count.
    void StartPolling(Engine::Component& host);
    /// How many targets are left now.
    virtual int CountTargets() = 0;

private:
    Engine::Routine Poll();
    /// One count; true once the quest is done.
    bool Step(bool first);

    Engine::RoutineHandle polling;
};

}  // namespace MainProject
