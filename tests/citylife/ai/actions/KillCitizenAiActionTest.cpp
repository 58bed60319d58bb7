/*
 * Drives a robber that picks citizens out of a real population, walks or runs to them and hands
 * the one in reach to its weapon owner. The fixture has the population spawn three citizens once,
 * parks them far away, and each test brings the ones it needs close. Results are read from the
 * weapon owner's target, the robber's speed, team and pleasure, and the action's victim. A
 * victim's end reaches the action through the victim's events, which the tests raise by hand where
 * their order matters.
 */
#include <gtest/gtest.h>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/KillCitizenAiAction.h"
#include "citylife/citizens/CitizensManager.h"
#include "citylife/citizens/CitizensSpawnZoneRectangle.h"
#include "citylife/citizens/UnitSpawnConfig.h"
#include "citylife/waypoints/District.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "support/ContentFolder.h"
#include "support/FakeWeapon.h"
#include "units/control/UserUnitController.h"
#include "units/teams/TeamConfig.h"

namespace Testing {

/// A citizen the population makes from a template.
class VictimCitizen : public ActorUnit {
public:
    // Nothing is read from the template for this type, so the component entry there needs no more
    // than its type name.
    template <class V>
    void VisitFields(V&) {}
};
// Registers the type so that the template below can name it; the name in the template text must
// match.
TOWNHOLD_COMPONENT(VictimCitizen);

namespace {

using Engine::Vector3;
using MainProject::KillCitizenAiAction;
using MainProject::KillCitizenAiActionConfig;
using MainProject::UnitPart::SpeedState;

/// A robber at the origin with a weapon owner, and a population of three citizens south of the
/// camera, moved where each case wants them.
class KillCitizenAiActionTest : public ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        content.Write("templates/Victim", R"({"type": "Template", "root": {"name": "Victim",
            "components": [{"type": "VictimCitizen"}]}})");
        spawn.CitizenTemplate.asset = Engine::AssetDatabase::Load<Engine::Template>("templates/Victim");
        ASSERT_NE(spawn.CitizenTemplate.asset, nullptr);
        Engine::SceneObject& cameraObject = Make("Camera");
        cameraObject.GetTransform().SetPosition({0, 2, 0});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.IsMain = true;
        robber = &Actor("Robber", {0, 0, 0});
        weapons = &robber->GetObject().AddComponent<FakeWeaponOwner>();
        MainProject::InGameContext::Current->UserUnitController->SetTarget(robber->CurrentUnitProxy());
        Engine::SceneObject& district = Make("District");
        // Kept inactive until its zone is in place, so that the district comes up with the zone
        // already under it.
        district.SetActive(false);
        district.AddComponent<MainProject::District>();
        Engine::SceneObject& zone = Make("Zone", &district);
        zone.GetTransform().SetPosition({0, 0, -15});
        zone.GetTransform().SetLocalScale({2, 1, 2});
        zone.AddComponent<MainProject::CitizensSpawnZoneRectangle>();
        district.SetActive(true);
        Engine::SceneObject& populationObject = Make("Citizens");
        // Also inactive while it is set up: the spawn chances and the camera have to be there
        // before the population comes to life.
        populationObject.SetActive(false);
        population = &populationObject.AddComponent<MainProject::CitizensManager>();
        population->SetSpawnChances({MainProject::CitizenSpawnChance{1.0f, &spawn}});
        population->SetCamera(&camera);
        MainProject::InGameContext::Current->CitizensManager = population;
        populationObject.SetActive(true);
        // Disabled so that it does not spawn on its own during a test; the one check called by
        // hand makes the three citizens.
        population->SetEnabled(false);
        population->SpawnCheck();
        ASSERT_EQ(population->Citizens().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Parks them at x = 100, 110 and 120, so a citizen that a test moves near the origin
            // is clearly the nearest.
            Citizen(i).GetTransform().SetPosition({100.0f + 10.0f * static_cast<float>(i), 0, 0});
        }
        asset.BanditConfig = &bandits;
    }

    // The index must be below 3 and the entry must still hold a victim of this type, because the
    // result of the cast is used without a check.
    VictimCitizen& Citizen(size_t index) {
        return *dynamic_cast<VictimCitizen*>(population->Citizens()[index].Citizen.Value());
    }

    ContentFolder content;
    MainProject::UnitSpawnConfig spawn;
    MainProject::CitizensManager* population = nullptr;
    ActorUnit* robber = nullptr;
    FakeWeaponOwner* weapons = nullptr;
    MainProject::TeamConfig bandits;
    KillCitizenAiActionConfig asset;
};

TEST_F(KillCitizenAiActionTest, AttacksTheNearestCitizenOnlyStrictlyWithinTheSquaredReach) {
    const struct {
        float distance;
        bool attacked;
    } cases[] = {{1.9f, true}, {2.0f, false}, {0.5f, true}};
    // Squared, 1.9 gives 3.61 and 2.0 gives 4.00. The first is under the limit and the second sits
    // on it, which does not count as within reach.
    for (const auto& c : cases) {
        Citizen(1).GetTransform().SetPosition({0, 0, c.distance});
        // Clears what an earlier case left, so a target seen below was set by this action.
        weapons->currentTarget.reset();
        KillCitizenAiAction action(*robber, asset);
        action.Start();
        ASSERT_TRUE(action.Victim().Equals(&Citizen(1))) << c.distance;
        EXPECT_EQ(weapons->CurrentTarget().has_value(), c.attacked) << c.distance;
        if (c.attacked) {
            EXPECT_TRUE(weapons->CurrentTarget()->Target.Equals(Citizen(1).CurrentObjectProxy()));
            // The victim is straight ahead on z, so a direction of length 1 has z = 1 at whatever
            // distance.
            EXPECT_NEAR(weapons->CurrentTarget()->Direction.z, 1.0f, 1e-5f);
        }
        action.Interrupt();
        // The interrupt is carried through by this update; the checks follow it for that reason.
        action.Update();
        EXPECT_FALSE(weapons->CurrentTarget().has_value()) << "the interrupt clears it";
        EXPECT_TRUE(action.Victim().IsNull());
    }
}

TEST_F(KillCitizenAiActionTest, AVictimGoneForAnyReasonMakesTheRobberABanditOnce) {
    MainProject::TeamConfig citizens;
    struct Case {
        const char* name;
        bool killedByTheRobber;
        bool assetHasBandits;
    };
    const Case cases[] = {{"killed by the robber", true, true},
                          {"killed by someone else", false, true},
                          {"an asset without a bandit team keeps the team", true, false}};
    // The same citizen serves all cases, so its availability and place, and the robber's team and
    // pleasure, are set anew each time.
    for (const Case& c : cases) {
        asset.BanditConfig = c.assetHasBandits ? &bandits : nullptr;
        const MainProject::TeamConfig* expectedTeam = c.assetHasBandits ? &bandits : &citizens;
        VictimCitizen& victim = Citizen(0);
        victim.available = true;
        victim.GetTransform().SetPosition({0, 0, 5});
        robber->team = &citizens;
        robber->stats.pleasure = 10.0f;
        KillCitizenAiAction action(*robber, asset);
        action.Start();
        ASSERT_TRUE(action.Victim().Equals(&victim)) << c.name;
        EXPECT_EQ(robber->Move().speed, SpeedState::Normal) << c.name << ": walks to a first victim";
        // An empty proxy stands for a killer other than the robber. Who killed the victim must
        // make no difference to the outcome.
        victim.OnDead().Raise(victim.CurrentUnitProxy(), c.killedByTheRobber
                                                             ? robber->CurrentObjectProxy()
                                                             : MainProject::InGameObjectIdProxy());
        EXPECT_EQ(robber->team, &citizens) << c.name << ": the death alone changes no team";
        // The flag is changed before the event is raised, so a listener that looks at the victim
        // finds it already gone.
        victim.available = false;
        victim.OnChangeIsAvailable().Raise(victim.CurrentUnitProxy(), false);
        EXPECT_EQ(robber->team, expectedTeam) << c.name;
        // Starts at 10 and gains 25, also in the case where the team stays the same.
        EXPECT_FLOAT_EQ(robber->stats.pleasure, 35.0f) << c.name;
        EXPECT_TRUE(action.Victim().IsNull()) << c.name;
        // A second event from the same victim must add nothing: the total stays at 35 and does not
        // become 60.
        victim.OnChangeIsAvailable().Raise(victim.CurrentUnitProxy(), false);
        EXPECT_FLOAT_EQ(robber->stats.pleasure, 35.0f) << c.name << ": heard once";
        victim.GetTransform().SetPosition({100, 0, 0});
        victim.available = true;
    }
}

// A closing level disposes the robber's brain mid-attack: no victim stays handed over, no run stays on.
TEST_F(KillCitizenAiActionTest, DisposingMidAttackTakesBackTheVictimAndTheRun) {
    // Being in the asset's bandit team is what makes the robber run from the start instead of
    // walk.
    robber->team = &bandits;
    Citizen(1).GetTransform().SetPosition({0, 0, 1});
    KillCitizenAiAction action(*robber, asset);
    action.Start();
    ASSERT_TRUE(weapons->CurrentTarget().has_value());
    ASSERT_EQ(robber->Move().speed, SpeedState::Run);
    action.Dispose();
    EXPECT_FALSE(weapons->CurrentTarget().has_value());
    EXPECT_EQ(robber->Move().speed, SpeedState::Normal);
    EXPECT_TRUE(action.Victim().IsNull());
    const float pleasure = robber->stats.pleasure;
    // A real death after the dispose shows whether the action has stopped listening; a handler
    // left behind would change the pleasure.
    Citizen(1).Die();
    EXPECT_FLOAT_EQ(robber->stats.pleasure, pleasure) << "a disposed robber hears its victim no more";
}

TEST_F(KillCitizenAiActionTest, ABanditRunsAfterItsNextVictimAndStopsWithoutOne) {
    robber->team = &bandits;
    Citizen(2).GetTransform().SetPosition({0, 0, 8});
    KillCitizenAiAction action(*robber, asset);
    action.Start();
    EXPECT_EQ(robber->Move().speed, SpeedState::Run);
    for (size_t i = 0; i < 3; ++i) {
        // No event is raised here, so the action has to find out by its own search that nobody is
        // left.
        Citizen(i).available = false;
    }
    RunFrames(action, 40);  // past the next search
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(robber->Move().speed, SpeedState::Normal);
}

TEST_F(KillCitizenAiActionTest, AMovingVictimIsAimedAtAfreshEveryLeg) {
    Citizen(0).GetTransform().SetPosition({1, 0, 0});
    KillCitizenAiAction action(*robber, asset);
    action.Start();
    ASSERT_TRUE(weapons->CurrentTarget().has_value());
    EXPECT_NEAR(weapons->CurrentTarget()->Direction.x, 1.0f, 1e-5f);
    // The count of path questions marks the legs. Without this frame, the first leg's own question
    // would end the wait below before any new leg had begun.
    RunFrames(action, 1);  // the first leg's walk asks for its path
    Citizen(0).GetTransform().SetPosition({0, 0, -1});
    const int legs = navigation.pathQueries;
    RunUntil(action, [&] { return navigation.pathQueries > legs; });
    // The victim went from +x to -z, so the old aim would have z = 0 here and the new one has -1.
    ASSERT_TRUE(weapons->CurrentTarget().has_value());
    EXPECT_NEAR(weapons->CurrentTarget()->Direction.z, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace Testing
