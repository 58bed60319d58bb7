#pragma once

#include "citylife/ai/Estimation.h"
#include "frame/tags/ObjectTag.h"

namespace MainProject {

/// Whether a tag is held: by anything in the level, by the brain's owner or by the player's unit.
class ObjectTagEstimationConfig : public EstimationConfig {
public:
    /// Who must hold the tag; authored by number.
    enum class Mode {
        AnyObjectInScene = 0,
        BrainOwner = 10,
        UserUnit = 20,
    };

    Mode CheckMode = Mode::AnyObjectInScene;
    const ObjectTag* Tag = nullptr;
    float TrueScore = 1.0f;   ///< the score while the tag is held
    float FalseScore = 0.0f;  ///< the score otherwise

    std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("CheckMode", CheckMode);
        visit("Tag", Tag);
        visit("TrueScore", TrueScore);
        visit("FalseScore", FalseScore);
    }
};

/// An unknown mode scores 0.
class ObjectKeyEstimation : public EstimationWithConfig<ObjectTagEstimationConfig> {
public:
    using EstimationWithConfig::EstimationWithConfig;

    void EvaluateScore() override;

private:
    bool IsHeld() const;
};

}  // namespace MainProject
