/*
 * Tests the step that attacks a fence its walker has bumped into. The step listens to the walker's
 * collision relay from the moment it is built, so a test has to build it before calling Bump,
 * which raises the relay's action directly and needs no moving bodies. A bump makes the step ready
 * to enter, Update aims the weapons or gives the fence up, and Exit forgets it.
 */
#include <gtest/gtest.h>

#include "StepTestWorld.h"
#include "economy/structures/FenceBase.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/contacts/Collision.h"
#include "support/ContentFolder.h"
#include "units/ai/CollisionDetecter.h"
#include "units/ai/steps/BrokeFenceAIStep.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"

namespace {

using MainProject::SimpleAI::BrokeFenceAIStep;
using MainProject::SimpleAI::BrokeFenceAIStepConfig;

/// A zombie at the origin hears its bumps through a collision relay; a fence of 100 health stands
/// across the z axis at z = 1, between the zombie and prey placed beyond it.
class BrokeFenceAIStepTest : public Testing::StepTestWorld {
protected:
    void SetUp() override {
        StepTestWorld::SetUp();
        detecter = &walker->GetObject().AddComponent<MainProject::SimpleAI::CollisionDetecter>();
        content.Write("templates/Fence", R"({"type": "Template", "root": {"name": "Fence", "components": [
            {"type": "BoxCollider", "Size": [6, 2, 0.3]},
            {"type": "UnitHealth", "defaultMaxHealth": 100, "useHealthbar": false, "bloodChance": 0},
            {"type": "FenceBase"}]}})");
        // The template has just been written, so the database is cleared before it is loaded from
        // there.
        Engine::AssetDatabase::Clear();
        Engine::InstantiateParams params;
        // The box is 6 wide, about x -3 to 3, so prey straight ahead at z 2.5 or 8 is hidden
        // behind it while prey at negative z is in plain view.
        params.position = {0, 0.5f, 1};
        fence = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Fence"), params)
                    .GetComponent<MainProject::FenceBase>();
        Step();
        asset.TargetTags = {&prey};
    }
    // Fills in the collider alone, so the step has to find the fence and its health from that.
    void Bump() {
        Engine::Collision collision;
        collision.Collider = fence->GetObject().GetComponent<Engine::BoxCollider>();
        detecter->OnContactEnterAction(collision);
    }
    void Damage(float amount) {
        MainProject::UnitPart::HealthExtensions::DoDamage(fence->Health(), amount, {});
    }

    Testing::ContentFolder content;
    MainProject::SimpleAI::CollisionDetecter* detecter = nullptr;
    MainProject::FenceBase* fence = nullptr;
    BrokeFenceAIStepConfig asset;
};

TEST_F(BrokeFenceAIStepTest, ABumpIntoALivingFenceStartsTheAttackAndOnlyThat) {
    // Has a collider but no fence component, so a bump into it must be ignored.
    Engine::SceneObject& rock = Make("Rock");
    auto& rockShape = rock.AddComponent<Engine::BoxCollider>();
    auto step = Build<BrokeFenceAIStep>(asset);
    EXPECT_FALSE(step->AbleEnter());
    Engine::Collision other;
    other.Collider = &rockShape;
    detecter->OnContactEnterAction(other);
    EXPECT_FALSE(step->AbleEnter()) << "anything else changes nothing";
    Bump();
    EXPECT_TRUE(step->AbleEnter());
    EXPECT_FALSE(step->AbleExit());
    Wait(0.4f);
    step->Update();
    ASSERT_TRUE(weapons->CurrentTarget().has_value());
    // The tolerance leaves room for the fence's height: a direction from the origin to its centre
    // at (0, 0.5, 1) has a z of about 0.89.
    EXPECT_NEAR(weapons->CurrentTarget()->Direction.z, 1.0f, 0.2f);
    EXPECT_TRUE(weapons->CurrentTarget()->Target.IsNull()) << "a fence is hit as a place, not a unit";
    EXPECT_FALSE(input->CurrentMoveDirection().has_value()) << "it stands and hits";
}

TEST_F(BrokeFenceAIStepTest, AFenceWithoutHealthIsNotAttacked) {
    // The health is gone before the bump, so the step must check it when the contact arrives.
    Damage(100);
    auto step = Build<BrokeFenceAIStep>(asset);
    Bump();
    EXPECT_FALSE(step->AbleEnter());
}

TEST_F(BrokeFenceAIStepTest, GivesUpWhenTheFenceFallsOrThePreyIsNearWithNothingBetween) {
    struct Case {
        const char* name;
        Engine::Vector3 prey;  // where the prey stands
        float damage;          // done to the fence before the update
        bool keepsAttacking;
    };
    // Prey ends the attack only when it is both within 4 and in clear view. At (2, 0, -1) it is
    // about 2.24 away with nothing between, so the step gives up. At z 2.5 the fence is in the
    // way, and at z -4.5 the view is clear but the distance too great.
    const Case cases[] = {
        {"prey far beyond the fence", {0, 0, 8}, 0, true},
        {"prey near but behind the fence", {0, 0, 2.5f}, 0, true},
        {"prey near on this side", {2, 0, -1}, 0, false},
        {"prey farther than 4 on this side", {0, 0, -4.5f}, 0, true},
        {"the fence falls", {0, 0, 8}, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fence, so it is healed first and damage does not carry over from one
        // to the next.
        MainProject::UnitPart::HealthExtensions::DoHeal(fence->Health(), 100, {});
        Testing::StepTestUnit& target = Unit("Prey", c.prey, &prey);
        Step();
        // Clears the target left by the case before, so the checks see what this update did.
        weapons->currentTarget.reset();
        auto step = Build<BrokeFenceAIStep>(asset);
        Bump();
        // Comes after the bump, because a fence already without health would not be taken on at
        // all.
        Damage(c.damage);
        Wait(0.4f);
        step->Update();
        EXPECT_EQ(step->FenceHealth() != nullptr, c.keepsAttacking);
        EXPECT_EQ(step->AbleExit(), !c.keepsAttacking);
        if (c.damage > 0) {
            EXPECT_FALSE(weapons->CurrentTarget().has_value());
        }
        // Takes this prey out of the search, or later cases would find it as well as their own.
        target.available = false;
    }
}

TEST_F(BrokeFenceAIStepTest, ExitForgetsTheFenceAndAGoneStepHearsNoMore) {
    auto step = Build<BrokeFenceAIStep>(asset);
    Bump();
    step->Update();
    step->Exit();
    EXPECT_EQ(step->FenceHealth(), nullptr);
    EXPECT_FALSE(weapons->CurrentTarget().has_value());
    step.reset();
    // The destroyed step must have unsubscribed. A subscription left behind would make the bump
    // below call into a dead object.
    EXPECT_FALSE(detecter->OnContactEnterAction.HasSubscribers());
    Bump();
}

}  // namespace
