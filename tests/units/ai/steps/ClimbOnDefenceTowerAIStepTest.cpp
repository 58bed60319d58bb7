#include <gtest/gtest.h>

#include "../../../citylife/ai/actions/FakeNavigation.h"
#include "StepTestWorld.h"
#include "units/ai/steps/ClimbOnDefenceTowerAIStep.h"
#include "units/ai/steps/ITowerEntrance.h"

namespace {

using MainProject::SimpleAI::ClimbOnDefenceTowerAIStep;
using MainProject::SimpleAI::ClimbOnDefenceTowerAIStepConfig;

class FakeTower : public Engine::Component, public MainProject::SimpleAI::ITowerEntrance {
public:
    Engine::Vector3 EnterPosition() const override { return GetTransform().Position(); }
};

/// A tower whose ladder starts 5 along +x from the walker.
class ClimbOnDefenceTowerAIStepTest : public Testing::StepTestWorld {
protected:
    void SetUp() override {
        StepTestWorld::SetUp();
        Engine::SceneObject& object = Make("Tower");
        object.GetTransform().SetPosition({5, 0, 0});
        tower = &object.AddComponent<FakeTower>();
    }
    std::unique_ptr<ClimbOnDefenceTowerAIStep> Climb() {
        auto step = Build<ClimbOnDefenceTowerAIStep>(asset);
        step->SetTowerBuilding(tower);
        step->OnReached.Subscribe(this, [this] { ++reached; });
        return step;
    }
    FakeTower* tower = nullptr;
    ClimbOnDefenceTowerAIStepConfig asset;
    int reached = 0;
};

TEST_F(ClimbOnDefenceTowerAIStepTest, WalksThePathCornerByCornerThenReportsReachedEveryUpdate) {
    Testing::FakeNavigation navigation;
    auto step = Climb();
    // Updates a think delay apart: a plan is redone only while its stamp lies ahead of the clock.
    const auto think = [&] {
        Wait(0.4f);
        step->Update();
    };
    step->Update();
    // The plan goes through the navigation queries, never to the engine's mesh directly: the world here
    // has no mesh, so a direct query finds no corners and the step would count as reached at once.
    ASSERT_EQ(navigation.pathQueries, 1) << "the first update plans through the navigation queries";
    EXPECT_TRUE(step->HasPath());
    EXPECT_FALSE(input->CurrentMoveDirection().has_value()) << "the first update only plans";
    think();
    ASSERT_TRUE(input->CurrentMoveDirection().has_value());
    EXPECT_NEAR(input->CurrentMoveDirection()->x, 1.0f, 1e-5f);
    walker->GetTransform().SetPosition({4.2f, 1, 0.3f});  // 0.73 squared, flat: close enough
    think();
    EXPECT_EQ(step->CurrentCornerId(), 2);
    EXPECT_EQ(reached, 0);
    think();
    think();
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(input->CurrentMoveDirection().has_value());
    EXPECT_EQ(navigation.pathQueries, 1) << "with the default think delay the first plan serves";
    step->Exit();
    EXPECT_FALSE(step->HasPath());
    EXPECT_FALSE(step->AbleExit());
}

TEST_F(ClimbOnDefenceTowerAIStepTest, WithoutAPathItCountsAsReachedAtOnce) {
    auto step = Climb();  // no navigation mesh: no corners
    step->Update();
    step->Update();
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(input->CurrentMoveDirection().has_value());
}

}  // namespace
