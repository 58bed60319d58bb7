#pragma once

#include <memory>
#include <vector>

#include "citylife/ai/AiAction.h"
#include "platform/data/Reflected.h"

namespace MainProject {

class Brain;
class ISceneObject;

/// A utility-AI brain asset: the actions an object may take, each rated by its estimations.
class BrainConfig : public Engine::Asset {
public:
    /// In priority order: of two equal scores the earlier action wins. Actions not valid for an owner
    /// are left out of its brain.
    std::vector<const AiActionConfig*> Actions;
    /// Seconds of game time between two checks whether another action should interrupt the running one.
    float InterruptionCheckDelay = 0.1f;

    /// A new brain of this asset for the owner.
    std::unique_ptr<Brain> CreateInstance(ISceneObject& target) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("Actions", Actions);
        visit("InterruptionCheckDelay", InterruptionCheckDelay);
    }
};

}  // namespace MainProject
