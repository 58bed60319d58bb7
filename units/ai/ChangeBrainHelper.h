#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject::SimpleAI {

class SimpleAIController;
class SimpleBrainConfig;

/// Swaps a unit's step graph from an event authored in the scene (a button, a cutscene signal).
class ChangeBrainHelper : public Engine::Component {
public:
    Engine::Ref<SimpleAIController> AI;
    const SimpleBrainConfig* NewConfig = nullptr;

    /// `AI.ChangeBrain(NewConfig)`; nothing without a controller.
    void ChangeBrain();

    template <class V>
    void VisitFields(V& visit) {
        visit("AI", AI);
        visit("NewConfig", NewConfig);
    }
};

}  // namespace MainProject::SimpleAI
