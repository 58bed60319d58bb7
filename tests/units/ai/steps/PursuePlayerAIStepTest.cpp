/*
 * Tests the step that chases tagged prey: when it may enter and exit, when it attacks, how it
 * walks and what Exit leaves behind. Each case builds a fresh step from an asset and calls it
 * directly, with no controller in between. The player and the prey are separate units, so the
 * distance that decides entry and the one that decides the exit can be varied independently.
 */
#include <gtest/gtest.h>

#include "StepTestWorld.h"
#include "units/ai/steps/PursuePlayerAIStep.h"
#include "units/weapons/kinds/WeaponMeleeConfig.h"

namespace {

using MainProject::SimpleAI::PursuePlayerAIStep;
using MainProject::SimpleAI::PursuePlayerAIStepConfig;

class PursuePlayerAIStepTest : public Testing::StepTestWorld {
protected:
    void SetUp() override {
        StepTestWorld::SetUp();
        // Only units with this tag are prey. The player's unit is made without it and so is never
        // chased here.
        asset.TargetTags = {&prey};
    }
    PursuePlayerAIStepConfig asset;
};

TEST_F(PursuePlayerAIStepTest, ThePlayersDistanceDecidesEntryAndThePreysDistanceTheExit) {
    struct Case {
        const char* name;
        float player;  // distance of the player's body; negative: no player
        float target;  // distance of the tagged prey; negative: none
        bool enters;
        bool exits;
    };
    // The two limits treat equality differently: a player at exactly 25 is already too far to
    // enter, while prey at exactly 40 does not yet let the step exit. Without prey the step may
    // not enter and may exit at once.
    const Case cases[] = {
        {"both near", 10, 10, true, false},
        {"player just inside", 24.9f, 30, true, false},
        {"player at the limit", 25, 10, false, false},
        {"no player body", -1, 10, false, false},
        {"no prey", 10, -1, false, true},
        {"prey at the exit distance", 10, 40, true, false},
        {"prey beyond it", 10, 40.1f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::StepTestUnit& player = Unit("Player", {c.player, 0, 0});
        Testing::StepTestUnit& target = Unit("Prey", {0, 0, c.target}, &prey);
        // A negative distance still places the unit, at -1, so its absence has to be set
        // separately.
        target.available = c.target >= 0;
        if (c.player >= 0) {
            MakePlayer(player);
        } else {
            // The player set by an earlier case would otherwise remain and allow the entry.
            MainProject::InGameContext::Current->UserUnitController->SetTarget({});
        }
        auto step = Build<PursuePlayerAIStep>(asset);
        EXPECT_EQ(step->AbleEnter(), c.enters);
        EXPECT_EQ(step->AbleExit(), c.exits);
        player.available = target.available = false;  // out of the later cases' searches
    }
}

TEST_F(PursuePlayerAIStepTest, AttacksWithinReachAndAlwaysWalksFlatIntoItsPrey) {
    MainProject::WeaponPart::WeaponMeleeConfig club;
    club.TargetingRange = 2;
    PursuePlayerAIStepConfig byWeapon = asset;
    byWeapon.UseWeaponDistance = true;
    byWeapon.ActiveWeapon = &club;
    // Keeps UseWeaponDistance on without a weapon, which must fall back to the plain distance of
    // 4.
    PursuePlayerAIStepConfig weaponless = byWeapon;
    weaponless.ActiveWeapon = nullptr;
    struct Case {
        const char* name;
        const PursuePlayerAIStepConfig* config;
        float distance;
        bool attacks;
    };
    // With a targeting range of 2 the club attacks at 2.35 but not at 2.45, so the offset added to
    // its range is about 0.4.
    const Case cases[] = {
        {"inside 4", &asset, 3.9f, true},
        {"at 4", &asset, 4, false},
        {"inside the weapon's reach and offset", &byWeapon, 2.35f, true},
        {"beyond them", &byWeapon, 2.45f, false},
        {"no weapon set: the plain distance", &weaponless, 3.9f, true},
    };
    Testing::StepTestUnit& target = Unit("Prey", {}, &prey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.GetTransform().SetPosition({0, 0.3f, c.distance});  // a little higher: walks stay flat
        // Starts with a target already set, so the cases out of reach prove that Update clears an
        // old target and does not merely leave it unset.
        weapons->currentTarget = MainProject::WeaponPart::WeaponTargetData{};
        auto step = Build<PursuePlayerAIStep>(*c.config);
        step->Update();
        ASSERT_EQ(weapons->CurrentTarget().has_value(), c.attacks);
        if (c.attacks) {
            EXPECT_TRUE(weapons->CurrentTarget()->Target.Equals(target.CurrentObjectProxy()));
            EXPECT_NEAR(weapons->CurrentTarget()->Direction.Magnitude(), 1.0f, 1e-5f);
        }
        // The walk goes on in the attacking cases too; being within reach does not stop it.
        ASSERT_TRUE(input->CurrentMoveDirection().has_value());
        EXPECT_NEAR(input->CurrentMoveDirection()->z, 1.0f, 1e-5f);
        // The prey stands 0.3 higher, so a direction not flattened would have a y of about 0.13 at
        // distance 2.35.
        EXPECT_EQ(input->CurrentMoveDirection()->y, 0.0f);
    }
}

TEST_F(PursuePlayerAIStepTest, ExitStopsTheWalkButKeepsTheWeaponsTarget) {
    Unit("Prey", {0, 0, 2}, &prey);
    auto step = Build<PursuePlayerAIStep>(asset);
    step->Update();
    ASSERT_TRUE(weapons->CurrentTarget().has_value());
    step->Exit();
    EXPECT_FALSE(input->CurrentMoveDirection().has_value());
    // The weapons' target outlives the step, so whoever needs it gone after Exit has to clear it.
    EXPECT_TRUE(weapons->CurrentTarget().has_value());
}

}  // namespace
