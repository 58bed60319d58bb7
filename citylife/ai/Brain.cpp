/*
 * Chooses and runs one object's actions. The constructor builds the valid actions and shares one
 * estimation per asset between them; Update then steps the current action, checks now and then
 * whether a rival should interrupt it, and picks the best again once it has ended. Scores are
 * cleared before each such round, so every choice rests on fresh ratings.
 */
#include "citylife/ai/Brain.h"

#include "citylife/ai/AiAction.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/ai/Estimation.h"
#include "citylife/ai/EstimationHelper.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

Brain::Brain(ISceneObject& target, const BrainConfig& config)
    : target(&target),
      targetRef(&target),
      config(&config),
      interruptionCheckDelay(config.InterruptionCheckDelay) {
    actions.reserve(config.Actions.size());
    for (const AiActionConfig* actionConfig : config.Actions) {
        if (actionConfig == nullptr || !actionConfig->IsValidFor(target)) {
            continue;
        }
        ActionData data;
        data.Estimations.reserve(actionConfig->Estimations.size());
        for (const EstimationConfig* estimationConfig : actionConfig->Estimations) {
            // An empty asset, or one that yields no estimation, is left out and does not affect
            // the action's score.
            if (Estimation* estimation = GetEstimation(estimationConfig, target)) {
                data.Estimations.push_back(estimation);
            }
        }
        data.Action = actionConfig->CreateInstance(target);
        if (data.Action != nullptr) {
            actions.push_back(std::move(data));
        }
    }
    if (actions.empty()) {
        Engine::Log::Error("Brain " + config.Name() + ": no valid action for " + target.sceneObject().Name() +
                           ", it stays idle");
    }
}

Brain::~Brain() {
    Dispose();
}

// A linear search by asset address, so two actions listing the same asset get the same estimation
// and share its state. A failed creation is not remembered: the next request tries again.
Estimation* Brain::GetEstimation(const EstimationConfig* estimationConfig, ISceneObject& owner) {
    if (estimationConfig == nullptr) {
        return nullptr;
    }
    for (const auto& [known, estimation] : allEstimations) {
        if (known == estimationConfig) {
            return estimation.get();
        }
    }
    std::unique_ptr<Estimation> made = estimationConfig->CreateInstance(owner);
    if (made == nullptr) {
        return nullptr;
    }
    // The vector may move its entries as it grows, but the estimations stay in place on the heap,
    // so the raw pointers held by the actions remain valid.
    allEstimations.emplace_back(estimationConfig, std::move(made));
    return allEstimations.back().second.get();
}

void Brain::ClearScores() {
    for (auto& entry : allEstimations) {
        entry.second->Score.reset();
    }
}

float Brain::ScoreOf(const ActionData& action) const {
    return EstimationHelper::GetScore(action.Estimations);
}

// With scores 0.4, 0.7 and 0.7 the second action wins, since a later one must be strictly better.
// With resetEstimations false the scores of the last round are left in place.
AiAction* Brain::GetBestAction(bool resetEstimations) {
    if (actions.empty()) {
        return nullptr;
    }
    if (resetEstimations) {
        ClearScores();
    }
    AiAction* chosen = nullptr;
    float best = 0.0f;
    for (const ActionData& action : actions) {
        const float score = ScoreOf(action);
        if (score > best) {
            chosen = action.Action.get();
            best = score;
        }
    }
    // Falling back to the first action means a brain with actions never gets null here, which
    // StartBest relies on.
    return chosen != nullptr ? chosen : actions.front().Action.get();
}

// A rival must score above 0. If the base action and the best rival both score 0.5 the rival is
// returned; with 0.6 for the base action the result is null.
AiAction* Brain::GetActionToInterrupt(const AiAction* baseAction) {
    ClearScores();
    float baseScore = 0.0f;
    AiAction* winner = nullptr;
    float winnerScore = 0.0f;
    for (const ActionData& action : actions) {
        const float score = ScoreOf(action);
        if (action.Action.get() == baseAction) {
            baseScore = score;
        } else if (score > winnerScore) {
            winner = action.Action.get();
            winnerScore = score;
        }
    }
    // An equal score interrupts.
    return winner != nullptr && !(baseScore > winnerScore) ? winner : nullptr;
}

void Brain::Update(float time) {
    if (actions.empty()) {
        return;
    }
    // An action can end outside the step below, for instance on its first step in StartBest.
    if (currentAction != nullptr && currentAction->IsNotInProgress()) {
        currentAction = nullptr;
    }
    if (currentAction != nullptr) {
        if (time >= interruptionLockTime && currentAction->CanBeInterruptedNow()) {
            // The rival only gives the reason to interrupt. It is not kept: the next action is
            // chosen afresh once the interrupt sequence has ended.
            if (GetActionToInterrupt(currentAction) != nullptr) {
                currentAction->Interrupt();
            }
            // Moves on whether or not a rival was found: with a delay of 0.1, a check at 5.0
            // allows the next from 5.1.
            interruptionLockTime = time + interruptionCheckDelay;
        }
        // After an interrupt this already steps the interrupt sequence, in the same frame.
        if (!currentAction->IsNotInProgress()) {
            currentAction->Update();
        }
        // Only an action that has just ended gets past here, so its successor starts in the same
        // frame.
        if (removed || !currentAction->IsNotInProgress()) {
            return;
        }
    }
    StartBest(time);
}

void Brain::StartBest(float time) {
    currentAction = GetBestAction(true);
    // Actions are reused between runs, so what the last run left must go before the start.
    currentAction->Reset();
    currentAction->Start();
    interruptionLockTime = time + interruptionCheckDelay;
}

void Brain::Dispose() {
    if (disposed) {
        return;
    }
    // Set before the loop, so a repeated call, such as the destructor's after the controller's,
    // does nothing.
    disposed = true;
    for (ActionData& action : actions) {
        action.Action->Dispose();
    }
}

}  // namespace MainProject
