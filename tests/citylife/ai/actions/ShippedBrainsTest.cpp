#include <gtest/gtest.h>

#include "citylife/ai/AiAction.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/ai/ConstantEstimation.h"
#include "citylife/ai/Estimation.h"
#include "citylife/ai/EstimationHelper.h"
#include "citylife/ai/FearOfKillerEstimation.h"
#include "citylife/ai/UnitStatEstimation.h"
#include "citylife/citizens/UnitSpawnConfig.h"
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

// The scores the shipped citizen brain weighs right after one death heard, its killer `killerMetres`
// away: fleeing the killer against hiding (fear alone) and wandering. A fear per death on the wrong
// scale, or none, leaves the townsfolk wandering past every killing, with no emoji popped.
TEST_F(ShippedBrainsTest, ACitizenWhoHearsADeathFleesTheKillerNearByAndHidesFromOneFarOff) {
    using Engine::AssetDatabase;
    const auto* spawn = AssetDatabase::Load<MainProject::UnitSpawnConfig>("units/spawn/Citizen");
    const auto* fear = AssetDatabase::Load<MainProject::UnitStatEstimationConfig>("ai/estimations/Fear");
    const auto* nearKiller =
        AssetDatabase::Load<MainProject::DistanceToKillerEstimationConfig>("ai/estimations/Near-Killer");
    const auto* wander =
        AssetDatabase::Load<MainProject::ConstantEstimationConfig>("ai/estimations/Always-Wander");
    ASSERT_TRUE(spawn != nullptr && fear != nullptr && nearKiller != nullptr && wander != nullptr);
    ASSERT_TRUE(spawn->FearData.UseCustom);
    // The least a death adds, by its random offset.
    const MainProject::UnitPart::FearCustomData& data = spawn->FearData;
    const float heard =
        fear->EstimationCurve.Evaluate(data.AddOnDeath * (1.0f - data.AddOnDeathRandomOffset));

    struct Case {
        float killerMetres;
        bool flees;
    };
    for (const Case c : {Case{3, true}, Case{8, true}, Case{30, false}}) {
        SCOPED_TRACE(c.killerMetres);
        const float flee = MainProject::EstimationHelper::NormalizeScore(
            heard * MainProject::EvaluateClamped(nearKiller->DistanceCurve, c.killerMetres), 2);
        EXPECT_EQ(flee > heard && flee > wander->Value, c.flees) << "flee " << flee << ", hide " << heard;
        EXPECT_GT(heard, wander->Value) << "a frightened citizen stops wandering";
    }
}

}  // namespace
