/*
 * Pairs a config that adds no settings with a step that neither reads nor changes its unit, so
 * entering or leaving it needs no cleanup.
 */
#pragma once

#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace MainProject::SimpleAI {

class IdleAIStepConfig : public SimpleAIStepConfigBase {
public:
    std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const override;

    // Visits the base fields alone, as there are none to add.
    template <class V>
    void VisitFields(V& visit) {
        SimpleAIStepConfigBase::VisitFields(visit);
    }
};

/// Does nothing and gives way at once.
class IdleAIStep : public SimpleAIStepBase {
public:
    bool AbleEnter() override { return true; }
    bool AbleExit() override { return true; }
    void Exit() override {}
    void Update() override {}
    const char* KindName() const override { return "IdleAIStep"; }
};

}  // namespace MainProject::SimpleAI
