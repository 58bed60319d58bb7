/*
 * Turns the estimations of an action into one score and creates them from their assets. Scores are
 * multiplied, so one missing aspect rules the action out, and the product is then raised to offset
 * the shrinking that multiplication causes.
 */
#include "citylife/ai/EstimationHelper.h"

#include <limits>

#include "citylife/ai/Estimation.h"
#include "platform/core/Log.h"

namespace MainProject {

namespace {

/// A score at or below the smallest positive float counts as none at all.
constexpr float NO_SCORE = std::numeric_limits<float>::denorm_min();

}  // namespace

float EstimationHelper::GetScore(std::span<Estimation* const> estimations) {
    const int count = static_cast<int>(estimations.size());
    if (count == 0) {
        return 0.0f;
    }
    float product = 1.0f;
    for (Estimation* estimation : estimations) {
        // A score already filled, perhaps by another action sharing the estimation, is reused.
        if (!estimation->Score.has_value()) {
            estimation->EvaluateScore();
            if (!estimation->Score.has_value()) {
                Engine::Log::Error("Estimation: null score after EvaluateScore");
                return 0.0f;
            }
        }
        const float value = *estimation->Score;
        // Written as a negation so that NaN also gives 0.
        if (!(value > NO_SCORE)) {
            return 0.0f;
        }
        product *= value;
    }
    return NormalizeScore(product, count);
}

float EstimationHelper::NormalizeScore(float score, int scoresCount) {
    if (scoresCount <= 0) {
        return score;
    }
    // Whole-number division on purpose: one estimation keeps its score, two or more are raised alike.
    const int compensation = 1 - (1 / scoresCount);
    // Scores of 0.8 and 0.5 give a product of 0.4, raised to 0.4 + 0.4 * 0.6 = 0.64.
    return score + score * (1.0f - score) * static_cast<float>(compensation);
}

std::vector<std::unique_ptr<Estimation>> EstimationHelper::ToEstimations(
    std::span<const EstimationConfig* const> estimationConfigs, ISceneObject& target) {
    std::vector<std::unique_ptr<Estimation>> estimations;
    estimations.reserve(estimationConfigs.size());
    for (const EstimationConfig* config : estimationConfigs) {
        // Null entries are skipped, so positions in the result may not match those in the configs.
        if (config != nullptr) {
            estimations.push_back(config->CreateInstance(target));
        }
    }
    return estimations;
}

}  // namespace MainProject
