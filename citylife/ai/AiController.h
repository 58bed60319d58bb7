#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject {

class BrainConfig;
class IBrainTarget;

/// Steps every registered utility-AI brain of the level with the game time. The stepping comes with the
/// city-life subsystem; the registry of brains is here so units can join and leave it.
class AiController : public Engine::Component {
public:
    struct Registration {
        Engine::Ref<IBrainTarget> Target;
        const BrainConfig* Brain = nullptr;
    };

    void AddObject(IBrainTarget* target, const BrainConfig* brain);
    /// Removes every brain of the target.
    void RemoveObject(IBrainTarget* target);
    const std::vector<Registration>& Registered() const { return registered; }

    template <class V>
    void VisitFields(V&) {}

private:
    std::vector<Registration> registered;
};

}  // namespace MainProject
