#pragma once

#include <vector>

#include "platform/data/Reflected.h"

namespace MainProject::SimpleAI {

class SimpleAIStepConfigBase;

/// A step graph: the steps a unit may be in and, for each, the steps that may follow it.
class SimpleBrainConfig : public Engine::Asset {
public:
    /// One node of the graph.
    struct BrainInfo {
        const SimpleAIStepConfigBase* AiStep = nullptr;
        /// Tried in order; each should be the `AiStep` of an entry of the same graph (others are skipped).
        std::vector<const SimpleAIStepConfigBase*> NextSteps;

        template <class V>
        void VisitFields(V& visit) {
            visit("AiStep", AiStep);
            visit("NextSteps", NextSteps);
        }
    };

    /// The graph; the first entry's step is the start step. Each step asset appears in one entry only.
    std::vector<BrainInfo> StepsInfo;

    template <class V>
    void VisitFields(V& visit) {
        visit("StepsInfo", StepsInfo);
    }
};

}  // namespace MainProject::SimpleAI
