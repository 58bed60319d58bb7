/*
 * Checks how a guard on a tower picks a target, when it aims its weapon and when it lets go. Each
 * test places tagged units, builds the step for the walker and calls Update, then reads the result
 * from the step, the weapon owner and the face controller. No time needs to pass, because the
 * outcome depends on distance and on the state of the units.
 */
#include <gtest/gtest.h>

#include "StepTestWorld.h"
#include "frame/values/TokenOwner.h"
#include "platform/core/math/Quaternion.h"
#include "units/ai/steps/TowerGuardianAIState.h"

namespace {

using MainProject::SimpleAI::TowerGuardianAIState;
using MainProject::SimpleAI::TowerGuardianAIStateConfig;

/// The guardian stands on a tower turned to face +x.
class TowerGuardianAIStateTest : public Testing::StepTestWorld {
protected:
    void SetUp() override {
        StepTestWorld::SetUp();
        Engine::SceneObject& tower = Make("Tower");
        // A quarter turn about y takes the forward axis from +z to +x, which the ForwardDirection
        // check relies on.
        tower.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        walker->GetTransform().SetParent(&tower.GetTransform());
        asset.TargetTags = {&prey};
    }
    TowerGuardianAIStateConfig asset;
};

TEST_F(TowerGuardianAIStateTest, ShootsBelowTenStopsBeyondTwelveAndKeepsWhatItHadBetween) {
    struct Case {
        const char* name;
        float distance;
        bool hadTarget;  // a weapon target set before the update
        bool aims;       // the weapon aims at the zombie
        bool kept;       // the earlier weapon target is still there
    };
    // Between 10 and 12 the step leaves the weapon alone, so the same distance of 11 gives two
    // results depending on what was set before. The value 12 still belongs to the band and 12.1
    // does not.
    const Case cases[] = {
        {"near", 9.9f, false, true, false},
        {"in the band, nothing before", 11, false, false, false},
        {"in the band, a target before", 11, true, false, true},
        {"at twelve", 12, true, false, true},
        {"beyond twelve", 12.1f, true, false, false},
    };
    Testing::StepTestUnit& zombie = Unit("Zombie", {}, &prey);
    // Points along +x with an empty target, while the zombie stands along +z, so a kept value
    // can't be mistaken for a fresh aim.
    const MainProject::WeaponPart::WeaponTargetData before{{1, 0, 0}, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zombie.GetTransform().SetPosition({0, 0, c.distance});
        // The weapon owner is shared by the cases, so what one leaves behind must not reach the
        // next.
        weapons->currentTarget.reset();
        if (c.hadTarget) {
            weapons->currentTarget = before;
        }
        auto step = Build<TowerGuardianAIState>(asset);
        step->Update();
        EXPECT_EQ(weapons->CurrentTarget().has_value(), c.aims || c.kept);
        if (c.aims) {
            // The offset as it is, not its direction.
            EXPECT_NEAR(weapons->CurrentTarget()->Direction.z, c.distance, 1e-4f);
            EXPECT_TRUE(weapons->CurrentTarget()->Target.Equals(zombie.CurrentObjectProxy()));
            EXPECT_EQ(face->LookTarget(), &zombie.GetTransform());
        }
        if (c.kept) {
            EXPECT_EQ(*weapons->CurrentTarget(), before);
        }
        EXPECT_NEAR(step->ForwardDirection().x, 1.0f, 1e-4f) << "the tower's forward";
    }
}

TEST_F(TowerGuardianAIStateTest, KeepsADisabledTargetAndStandsGuardWithoutOne) {
    Testing::StepTestUnit& first = Unit("First", {0, 0, 5}, &prey);
    auto step = Build<TowerGuardianAIState>(asset);
    step->Update();
    ASSERT_TRUE(step->Target().Equals(first.CurrentUnitProxy()));
    Testing::StepTestUnit& nearer = Unit("Nearer", {0, 0, 2}, &prey);
    const Shared::VoteToken vote;
    // The same token casts and later withdraws the vote, so it has to live across both calls.
    first.IsDisabled().SetValue(true, vote);
    step->Update();
    EXPECT_TRUE(step->Target().Equals(first.CurrentUnitProxy())) << "a disabled target stays";
    first.IsDisabled().SetValue(false, vote);
    step->Update();
    EXPECT_TRUE(step->Target().Equals(nearer.CurrentUnitProxy()));
    first.available = nearer.available = false;
    step->Update();
    EXPECT_FALSE(weapons->CurrentTarget().has_value());
    step->Exit();
    EXPECT_FALSE(weapons->CurrentTarget().has_value());
}

}  // namespace
