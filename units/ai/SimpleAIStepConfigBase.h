#pragma once

#include <memory>

#include "platform/data/Reflected.h"

namespace MainProject::UnitPart {
class IUnit;
}

namespace MainProject::SimpleAI {

class SimpleAIStepBase;

/// A step asset of a step graph: its tunable values and the kind of run-time step it builds. Every
/// build makes a new step object, so steps are never shared between units or between two builds.
class SimpleAIStepConfigBase : public Engine::Asset {
public:
    float ThinkDelay = 0.3f;  ///< seconds of game time between two think ticks while such a step is current
    /// The unit the next build is for; the controller writes it just before building.
    mutable UnitPart::IUnit* Unit = nullptr;

    /// A new step of this asset's kind, initialised with this asset (and so with `Unit`).
    virtual std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const = 0;
    /// Sets `Unit` and builds.
    std::unique_ptr<SimpleAIStepBase> GenerateStep(UnitPart::IUnit* unit) const;

    template <class V>
    void VisitFields(V& visit) {
        visit("ThinkDelay", ThinkDelay);
        visit("Config", Config);
    }

protected:
    /// Authored on every step asset; nothing reads it.
    const SimpleAIStepConfigBase* Config = nullptr;
};

}  // namespace MainProject::SimpleAI
