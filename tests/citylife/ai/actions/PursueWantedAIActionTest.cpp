/*
 * Drives one pursuit at a time against a police unit that never moves, so the distance to the
 * suspect is what Place set. SetUp publishes the global context and config, tags the suspect as
 * wanted and gives the police unit fake weapons, on which an attack shows as a current target. A
 * leg of the pursuit is counted by its path query; RunLegs steps frames until the wanted total is
 * reached or the action ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FakeNavigation.h"
#include "citylife/ai/actions/PursueWantedAIAction.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/FakeUnit.h"
#include "support/FakeWeapon.h"
#include "support/TestWorld.h"
#include "units/movement/BaseUnitInputProvider.h"

namespace {

using MainProject::InGameContext;
using MainProject::PursueWantedAIAction;
using MainProject::PursueWantedAIActionConfig;

/// A police unit at the origin that stands where it is (nothing moves it), and one wanted unit.
class PursueWantedAIActionTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
        config = std::make_unique<GameConfig>();
        config->WantedTag = &wanted;
        Game::GameConfig = config.get();
        Engine::SceneObject& police = Make("Police");
        unit = &police.AddComponent<Testing::FakeUnit>();
        police.AddComponent<MainProject::UnitPart::BaseUnitInputProvider>();
        weapons = &police.AddComponent<Testing::FakeWeaponOwner>();
        Engine::SceneObject& robber = Make("Robber");
        suspect = &robber.AddComponent<Testing::FakeUnit>();
        InGameContext::Current->Container->AddTag(suspect, &wanted);
    }
    void TearDown() override {
        // The global is a plain pointer to config, which dies with the fixture, so it is cleared
        // here to keep it from dangling into the next test.
        Game::GameConfig = nullptr;
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    void Place(float distance) { suspect->GetTransform().SetPosition({0, 0, distance}); }
    /// Steps frames until the pursuit has asked for `legs` paths in all, or has ended.
    void RunLegs(PursueWantedAIAction& action, int legs) {
        // The query count runs over the whole test, so legs is a total: RunLegs(2) followed by
        // RunLegs(3) waits for one more leg. A thousand frames, 50 s of game time, bound the loop
        // if neither end comes.
        for (int frame = 0; frame < 1000 && navigation.pathQueries < legs && !action.IsNotInProgress();
             ++frame) {
            Step(1, 0.05);
            action.Update();
        }
    }

    Testing::FakeNavigation navigation;
    MainProject::ObjectTag wanted;
    std::unique_ptr<GameConfig> config;
    Testing::FakeUnit* unit = nullptr;
    Testing::FakeUnit* suspect = nullptr;
    Testing::FakeWeaponOwner* weapons = nullptr;
    PursueWantedAIActionConfig asset;
};

TEST_F(PursueWantedAIActionTest, AttacksWithinAPlainDistanceBelowTheLimit) {
    // Attacking at 3.9 and not at 4.0 puts the limit between them and leaves 4.0 itself out. A
    // squared distance checked against 4 would fail the first case, since 3.9 squared is 15.21,
    // yet pass the last one with 3.61.
    const struct {
        float distance;
        bool attacked;
    } cases[] = {{3.9f, true}, {4.0f, false}, {1.9f, true}};
    for (const auto& c : cases) {
        Place(c.distance);
        // Cleared by hand, as a failed expectation does not stop the loop and a target left from
        // the last case would pass for an attack.
        weapons->currentTarget.reset();
        PursueWantedAIAction action(*unit, asset);
        action.Start();
        EXPECT_EQ(weapons->CurrentTarget().has_value(), c.attacked) << c.distance;
        if (c.attacked) {
            EXPECT_TRUE(weapons->CurrentTarget()->Target.Equals(suspect->CurrentObjectProxy())) << c.distance;
            EXPECT_NEAR(weapons->CurrentTarget()->Direction.z, 1.0f, 1e-5f) << c.distance;
        }
        action.Interrupt();
        EXPECT_FALSE(weapons->CurrentTarget().has_value()) << "the interrupt clears it";
    }
}

TEST_F(PursueWantedAIActionTest, GivesUpAtTheFourthLegInARowBeyondTheStopDistance) {
    Place(30.0f);
    PursueWantedAIAction action(*unit, asset);
    action.Start();
    RunLegs(action, 3);
    EXPECT_FALSE(action.IsNotInProgress()) << "three legs away";
    RunLegs(action, 10);
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(navigation.pathQueries, 3) << "the fourth leg ends before its walk";
}

TEST_F(PursueWantedAIActionTest, OneLegWithinReachStartsTheCountAgain) {
    Place(30.0f);
    PursueWantedAIAction action(*unit, asset);
    action.Start();
    RunLegs(action, 2);
    Place(10.0f);
    RunLegs(action, 3);
    EXPECT_EQ(action.TimeOnOutOfRange(), 0.0f);
    Place(30.0f);
    // Query 3 was the near leg, so 4, 5 and 6 are the far ones counted anew; without the restart
    // the pursuit would have ended before the sixth.
    RunLegs(action, 6);
    EXPECT_FALSE(action.IsNotInProgress()) << "three legs away since the near one";
    RunLegs(action, 20);
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(navigation.pathQueries, 6);
}

TEST_F(PursueWantedAIActionTest, ASuspectThatIsPooledEndsThePursuitAtTheNextLeg) {
    Place(10.0f);
    PursueWantedAIAction action(*unit, asset);
    action.Start();
    ASSERT_FALSE(action.IsNotInProgress());
    // The suspect keeps its place and its tag, so this flag alone makes the difference.
    suspect->available = false;
    RunLegs(action, 5);
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_TRUE(action.PursuedTarget().IsNull());
}

// A closing level destroys its units before the brains that dispose their actions.
TEST_F(PursueWantedAIActionTest, APursuitWhosePoliceUnitIsGoneIsDisposedWithoutTouchingIt) {
    Place(3.0f);
    PursueWantedAIAction action(*unit, asset);
    action.Start();
    ASSERT_TRUE(weapons->CurrentTarget().has_value());
    // weapons belongs to the destroyed object too, so from here on only the action is asked.
    Engine::SceneObject::Destroy(unit->GetObject());
    Step(1, 0.05);
    EXPECT_EQ(action.Unit(), nullptr);
    action.Dispose();
    EXPECT_TRUE(action.PursuedTarget().IsNull());
}

TEST_F(PursueWantedAIActionTest, WithoutAnyWantedUnitTheActionEndsAtOnce) {
    InGameContext::Current->Container->RemoveTag(suspect, &wanted);
    PursueWantedAIAction action(*unit, asset);
    action.Start();
    EXPECT_TRUE(action.IsNotInProgress());
}

}  // namespace
