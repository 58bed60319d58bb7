#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace MainProject {

class AiAction;
class BrainConfig;
class Estimation;
class EstimationConfig;
class ISceneObject;

/// The utility AI of one object: it runs the best-rated of its actions, re-examines the others at most
/// once per `InterruptionCheckDelay` of game time while the running one allows it, interrupts it for
/// one that rates at least as high, and chooses again as soon as the running action has ended.
/// Owned by the level's `AiController`.
class Brain {
public:
    /// One valid action of the asset and its estimations, in the action asset's order.
    struct ActionData {
        std::unique_ptr<AiAction> Action;
        std::vector<Estimation*> Estimations;  ///< owned by the brain, shared between actions
    };

    /// Builds the actions that are valid for the target; with none, logs one error and idles.
    Brain(ISceneObject& target, const BrainConfig& config);
    ~Brain();
    Brain(const Brain&) = delete;
    Brain& operator=(const Brain&) = delete;

    ISceneObject& Target() const { return *target; }
    /// Whether the owner still exists (it may be destroyed without leaving the controller).
    bool TargetExists() const { return static_cast<bool>(targetRef); }
    const BrainConfig& Config() const { return *config; }
    const std::vector<ActionData>& Actions() const { return actions; }
    /// The running action, or null.
    AiAction* CurrentAction() const { return currentAction; }
    float InterruptionLockTime() const { return interruptionLockTime; }

    /// One frame at game time `time`: interrupt check when due, a step of the running action, a new
    /// choice once it has ended (unless the brain was removed meanwhile).
    void Update(float time);
    /// The action with the strictly highest score above 0, the first of the list when none scores.
    AiAction* GetBestAction(bool resetEstimations);
    /// Another action that rates at least as high as `baseAction`, or null.
    AiAction* GetActionToInterrupt(const AiAction* baseAction);
    /// The brain's one estimation for the asset, made on first demand.
    Estimation* GetEstimation(const EstimationConfig* estimationConfig, ISceneObject& owner);
    /// Disposes every action, once.
    void Dispose();

    /// Set by the controller when the brain leaves it; a step in progress then makes no new choice.
    void MarkRemoved() { removed = true; }
    bool IsRemoved() const { return removed; }

private:
    void ClearScores();
    float ScoreOf(const ActionData& action) const;
    void StartBest(float time);

    ISceneObject* target;
    Engine::Ref<ISceneObject> targetRef;
    const BrainConfig* config;
    std::vector<ActionData> actions;
    AiAction* currentAction = nullptr;
    std::vector<std::pair<const EstimationConfig*, std::unique_ptr<Estimation>>> allEstimations;
    float interruptionCheckDelay = 0.1f;
    float interruptionLockTime = 0.0f;
    bool removed = false;
    bool disposed = false;
};

}  // namespace MainProject
