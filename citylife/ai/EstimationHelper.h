#pragma once

#include <memory>
#include <span>
#include <vector>

namespace MainProject {

class Estimation;
class EstimationConfig;
class ISceneObject;

/// How a brain rates one action from its estimations.
struct EstimationHelper {
    /// The product of the scores, evaluating each empty one on demand, compensated for the number of
    /// estimations. 0 without estimations; 0 at once, leaving the later ones unevaluated, at the first
    /// score of 0 or below; 0 with an error line when an estimation leaves its score empty.
    static float GetScore(std::span<Estimation* const> estimations);
    /// The compensation alone: p + p * (1 - p) * k with k = 1 - 1 / n in whole numbers, so a single
    /// score stays as it is and two or more are raised (0.5 to 0.75); 0 estimations leave p unchanged.
    static float NormalizeScore(float score, int scoresCount);
    /// One fresh estimation per asset (none for an empty entry).
    static std::vector<std::unique_ptr<Estimation>> ToEstimations(
        std::span<const EstimationConfig* const> estimationConfigs, ISceneObject& target);
};

}  // namespace MainProject
