#include <gtest/gtest.h>

#include "citylife/ai/AiAction.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/ai/Estimation.h"
#include "platform/data/AssetDatabase.h"
#include "support/ShippedContentWorld.h"

namespace {

using ShippedBrainsTest = Testing::ShippedContentWorld;

TEST_F(ShippedBrainsTest, EveryActionAndEstimationOfTheShippedBrainsIsRead) {
    for (const char* path : {"ai/brains/Citizen", "ai/brains/BraveCitizen", "ai/brains/Robber",
                             "ai/brains/Bandit", "ai/brains/Police"}) {
        const auto* brain = Engine::AssetDatabase::Load<MainProject::BrainConfig>(path);
        ASSERT_NE(brain, nullptr) << path;
        ASSERT_FALSE(brain->Actions.empty()) << path;
        for (const MainProject::AiActionConfig* action : brain->Actions) {
            ASSERT_NE(action, nullptr) << path;
            EXPECT_FALSE(action->Estimations.empty()) << action->Name();
            for (const MainProject::EstimationConfig* estimation : action->Estimations) {
                EXPECT_NE(estimation, nullptr) << action->Name();
            }
        }
    }
}

}  // namespace
