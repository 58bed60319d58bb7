/*
 * Follows a single flammable through its states and checks what each state brings with it:
 * effects, the fire sound and damage to nearby colliders. Most tests pause the registry, so that
 * heat stays where the test puts it while burn damage goes on ticking. The visual tests set heat
 * by hand and look at the result at once. The damage tests let time pass and add up what the
 * recording healths received, and further tests switch the object or its component off and on to
 * see that effects, sound and damage resume exactly once.
 */
#include <gtest/gtest.h>

#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/data/AssetDatabase.h"
#include "units/fire/FireTestWorld.h"

namespace FireTesting {
namespace {

constexpr const char* VISUAL_FIELDS = R"({"heatLevel": 0, "damage": 0,
    "hotFxTemplate": "effects/Heat", "onFireFxTemplate": "effects/Flames",
    "onFireEndFxTemplate": "effects/Smoke", "fireSound": "sounds/Fire"})";

class FlammableObjectTest : public FireTestWorld {
protected:
    // An object without a sound receiver counts as silent, so the check also works before the
    // first fire has needed one.
    bool FireSoundPlays(const FlammableObject& flammable) const {
        const auto* receiver = flammable.GetObject().GetComponent<SoundPart::SoundEventReceiver>();
        return receiver != nullptr &&
               receiver->IsPlay(Engine::AssetDatabase::Load<SoundPart::SoundEventConfig>("sounds/Fire"));
    }
};

TEST_F(FlammableObjectTest, HeatDrivesTheFlameStateWithItsEffectsAndSound) {
    FlammableObject& crate = MakeFlammable("Crate", {}, VISUAL_FIELDS);
    // Nothing spreads heat here: the crate is set by hand, one step after another.
    fire->SetPauseFlammableUpdate(true);
    // Rows build on one another: the same heat can mean different states depending on what came
    // before, so their order must be kept.
    struct Case {
        const char* name;
        float set;
        float heat;
        FlameState state;
        const char* effect;
        bool sound;
        int newEffects;  // effect instances taken by this step
        int smoke;       // end puffs in the world after this step
    };
    // Going up, hot starts above 20 and fire at 50 inclusive. Going down, a fire lasts until 5,
    // which is why 10 still burns while 30 after the fire went out is merely hot.
    const Case cases[] = {
        {"the same heat again changes nothing", 0, 0, FlameState::Non, "", false, 0, 0},
        {"below zero is clamped to zero: no change", -10, 0, FlameState::Non, "", false, 0, 0},
        {"at the hot start it is still cold", 20, 20, FlameState::Non, "", false, 0, 0},
        {"above the hot start it is hot", 30, 30, FlameState::Hot, "Heat", false, 1, 0},
        {"just below the fire start it stays hot", 49.9f, 49.9f, FlameState::Hot, "Heat", false, 0, 0},
        {"from the fire start on it burns", 50, 50, FlameState::OnFire, "Flames", true, 1, 0},
        {"cooled to 10 it burns on", 10, 10, FlameState::OnFire, "Flames", true, 0, 0},
        {"at the stop level it goes out and cold at once", 5, 5, FlameState::Non, "", false, 1, 1},
        {"a fire needs the fire start again, not the stop level", 30, 30, FlameState::Hot, "Heat", false, 1,
         1},
        {"above the maximum is clamped", 150, 100, FlameState::OnFire, "Flames", true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count includes inactive instances, so one taken back out of the pool would not show
        // as new. No frame is stepped in this loop: stopped effects are still playing out, and
        // therefore the second Heat and the second Flames are new instances. For the same reason
        // the one smoke puff stays in the world through the last rows.
        const int before = EffectsMade();
        crate.SetHeatLevel(c.set);
        EXPECT_FLOAT_EQ(crate.HeatLevel(), c.heat);
        EXPECT_EQ(crate.FlameState(), c.state);
        EXPECT_EQ(crate.IsHeating(), c.state == FlameState::OnFire);
        EXPECT_EQ(EffectUnder(crate), c.effect);
        EXPECT_EQ(FireSoundPlays(crate), c.sound);
        EXPECT_EQ(EffectsMade() - before, c.newEffects);
        EXPECT_EQ(LooseEffects("Smoke"), c.smoke);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FlammableObjectTest, AnObjectAuthoredBurningShowsOneFireAndLetsItDieOutWhenCooled) {
    FlammableObject& crate = MakeFlammable("Crate", {}, R"({"heatLevel": 60, "damage": 0,
        "onFireFxTemplate": "effects/Flames", "fireSound": "sounds/Fire"})");
    EXPECT_EQ(crate.FlameState(), FlameState::OnFire);
    // Waking up already on fire must start the effect once, not once for the authored heat and
    // again on enabling.
    EXPECT_EQ(EffectsMade(), 1);
    EXPECT_EQ(EffectUnder(crate), "Flames");
    EXPECT_TRUE(FireSoundPlays(crate));

    // Cooling detaches the flames from the crate instead of cutting them off, so they move from
    // the child list to the top of the scene.
    crate.SetHeatLevel(0);
    EXPECT_EQ(EffectUnder(crate), "");
    EXPECT_EQ(LooseEffects("Flames"), 1);  // stopped, playing out in the world
    // Seven seconds leave ample time for the remaining particles, which live 0.5 seconds, and for
    // the return to the pool.
    StepSeconds(7);
    EXPECT_EQ(LooseEffects("Flames"), 0);  // back in the pool
    EXPECT_FALSE(FireSoundPlays(crate));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FlammableObjectTest, ABurningObjectComesBackBurningAfterBeingSwitchedOff) {
    FlammableObject& crate = MakeFlammable("Crate", {}, VISUAL_FIELDS);
    crate.SetHeatLevel(70);
    // Switching off takes the crate out of the registry but leaves its heat, from which the fire,
    // its effect and its sound are started again below.
    crate.GetObject().SetActive(false);
    EXPECT_EQ(fire->AllFlammablesCount(), 0);
    crate.GetObject().SetActive(true);
    EXPECT_EQ(fire->AllFlammablesCount(), 1);
    EXPECT_GE(crate.HeatLevel(), 70);
    EXPECT_EQ(crate.FlameState(), FlameState::OnFire);
    EXPECT_EQ(EffectUnder(crate), "Flames");
    EXPECT_TRUE(FireSoundPlays(crate));
}

struct BurnCase {
    const char* name;
    float heat;
    float selfDamage;
    float seconds;
    float unitTaken;   // two balls within range
    float farTaken;    // a unit 3 away
    float ghostTaken;  // a unit with a trigger ball only
    float ownTaken;
};

class BurnDamageTest : public FlammableObjectTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnDamageTest, EveryColliderInRangeTakesTheDamageOncePerDelay) {
    const BurnCase& c = GetParam();
    // The balls have radius 0.5, so this unit's reach to within 0.7 of the crate, while those of
    // the far unit end 2.5 away and stay out of range.
    Unit near = MakeUnit("Near", {1.2f, 0, 0}, 2);
    Unit far = MakeUnit("Far", {3, 0, 0});
    Unit ghost = MakeUnit("Ghost", {0, 0, 1});
    // Trigger colliders take no burn damage, although this one is close enough.
    ghost.object->GetComponent<Engine::SphereCollider>()->IsTrigger = true;
    RecordingHealth* ownHealth = nullptr;
    // The crate's own ball lies in its range: its own health is hurt by the self damage alone.
    FlammableObject& crate =
        MakeFlammable("Crate", {},
                      R"({"damage": 10, "damageDelay": 1, "heatLevel": )" + std::to_string(c.heat) +
                          R"(, "selfDamage": )" + std::to_string(c.selfDamage) + "}",
                      [&ownHealth](Engine::SceneObject& object) {
                          // The health and the ball are added before the flammable, so they are in
                          // place when it wakes.
                          ownHealth = &object.AddComponent<RecordingHealth>();
                          object.AddComponent<Engine::SphereCollider>();
                      });
    RecordingHealth& own = *ownHealth;
    // The heat must not change the state during the test.
    fire->SetPauseFlammableUpdate(true);
    // Three ticks in 3.05 seconds on two colliders make 3 x 2 x 10 = 60 for the near unit. With
    // self damage 4, two ticks cost the crate's own health 8.
    StepSeconds(c.seconds);
    EXPECT_FLOAT_EQ(near.health->Taken(), c.unitTaken);
    EXPECT_FLOAT_EQ(far.health->Taken(), c.farTaken);
    EXPECT_FLOAT_EQ(ghost.health->Taken(), c.ghostTaken);
    EXPECT_FLOAT_EQ(own.Taken(), c.ownTaken);
    for (const HealthChangeRequest& request : near.health->requests) {
        // Damage to others names the crate as its origin and carries no push.
        EXPECT_TRUE(request.Origin.Equals(crate.CurrentObjectProxy()));
        EXPECT_EQ(request.Force.Force, Vector3());
    }
    for (const HealthChangeRequest& request : own.requests) {
        // Self damage comes without an origin, which tells it apart from the damage dealt to
        // others.
        EXPECT_TRUE(request.Origin.IsNull());
    }
}

// The tests are named by index because the case names contain spaces, which a GoogleTest name may
// not.
INSTANTIATE_TEST_SUITE_P(
    Burning, BurnDamageTest,
    ::testing::Values(BurnCase{"the first tick waits the delay", 60, 0, 0.9f, 0, 0, 0, 0},
                      BurnCase{"three ticks, two balls each", 60, 0, 3.05f, 60, 0, 0, 0},
                      BurnCase{"self damage hurts the own health only by its own amount", 60, 4, 2.05f, 40, 0,
                               0, 8},
                      BurnCase{"a hot object hurts nobody", 40, 4, 3.05f, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<BurnCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(FlammableObjectTest, BurnDamageStopsWithItsObjectAndRunsOnceAgainWhenBack) {
    Unit near = MakeUnit("Near", {1, 0, 0});
    FlammableObject& crate = MakeFlammable("Crate", {}, R"({"heatLevel": 60, "damage": 10})");
    fire->SetPauseFlammableUpdate(true);
    StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(near.health->Taken(), 10);

    crate.GetObject().SetActive(false);
    // Three ticks would fall in this time if the routine outlived its object.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(near.health->Taken(), 10);

    crate.GetObject().SetActive(true);
    // Disabling the component alone must not leave a second routine behind.
    crate.SetEnabled(false);
    crate.SetEnabled(true);
    // Two more ticks of 10 bring the total from 10 to 30; a second routine running alongside would
    // make it 50.
    StepSeconds(2.05f);
    EXPECT_FLOAT_EQ(near.health->Taken(), 30);
}

}  // namespace
}  // namespace FireTesting
