#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/data/Reflected.h"
#include "platform/tween/AnimationCurve.h"

namespace MainProject {

class ISceneObject;
class Estimation;

/// An estimation asset: one aspect of the world that speaks for an action, listed by action assets.
/// Each brain makes one run-time estimation per asset and shares it between its actions.
class EstimationConfig : public Engine::Asset {
public:
    /// A new estimation of this kind for the brain's owner.
    virtual std::unique_ptr<Estimation> CreateInstance(ISceneObject& target) const = 0;
    /// Whether an action listing this asset makes sense for the target.
    virtual bool IsValidFor(ISceneObject& target) const;
};

/// The run-time rating of one aspect for one brain, 0..1 as a rule. The brain empties `Score` before
/// each choice; `EvaluateScore` fills it again on first demand, so a shared estimation is worked out
/// once per choice.
class Estimation {
public:
    explicit Estimation(ISceneObject& target) : target(&target) {}
    virtual ~Estimation() = default;
    Estimation(const Estimation&) = delete;
    Estimation& operator=(const Estimation&) = delete;

    /// The brain's owner.
    ISceneObject& Target() const { return *target; }
    /// Empty until evaluated in the current choice.
    std::optional<float> Score;

    /// Sets `Score`.
    virtual void EvaluateScore() = 0;
    /// The asset's name for kinds made from one; empty here.
    virtual const std::string& name() const;

private:
    ISceneObject* target;
};

/// An estimation made from an asset of type T, which it keeps for its fields.
template <class T>
class EstimationWithConfig : public Estimation {
public:
    EstimationWithConfig(ISceneObject& target, const T& config) : Estimation(target), config(&config) {}

    const T& Config() const { return *config; }
    const std::string& name() const override { return config->Name(); }

private:
    const T* config;
};

/// Distance curves of the estimation assets are limited to 0..1 when read.
float EvaluateClamped(const Engine::AnimationCurve& curve, float at);

}  // namespace MainProject
