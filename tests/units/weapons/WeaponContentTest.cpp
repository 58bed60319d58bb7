/*
 * Plays the game's real weapon, unit and team assets rather than content made up for a test.
 * Set-up points the content root at the shipped folder and replaces the team relations; each test
 * then spawns shipped templates and either activates weapons or lets frames run. Besides its own
 * result, each test requires that no error was reported on the way, which catches assets that load
 * only in part.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/units/IUnit.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "units/health/IHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponTestWorld.h"
#include "units/weapons/kinds/WeaponExtinguisher.h"
#include "units/weapons/kinds/WeaponExtinguisherLiquid.h"
#include "units/weapons/kinds/WeaponHands.h"
#include "units/weapons/kinds/WeaponMelee.h"
#include "units/weapons/kinds/WeaponMeleeZone.h"
#include "units/weapons/kinds/WeaponProjectiles.h"
#include "units/weapons/kinds/WeaponRaycast.h"
#include "units/weapons/modules/WeaponModuleSound.h"
#include "units/weapons/owner/FightBattleUnitController.h"

namespace WeaponTesting {
namespace {

using namespace MainProject::WeaponPart;

using Modules = std::vector<std::unique_ptr<IWeaponModule>>;

/// The weapon's modules when it is of that kind, else null.
template <class Kind>
const Modules* ModulesOf(IWeapon& weapon) {
    // The cast also accepts classes derived from the kind. The result points into the weapon and
    // is good only as long as that weapon lives.
    const auto* kind = dynamic_cast<Kind*>(&weapon);
    return kind != nullptr ? &kind->WeaponModules() : nullptr;
}

/// The shipped weapons, units and clips, in a level with the shipped team relations.
class WeaponContentTest : public WeaponTestWorld {
protected:
    // The base set-up runs first, then the root moves and the database is emptied, so that later
    // loads read the shipped folder. The team relations come last because they are already loaded
    // from there.
    void SetUp() override {
        WeaponTestWorld::SetUp();
        Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
        Engine::AssetDatabase::Clear();
        Game::TeamController = std::make_unique<MainProject::TeamController>(
            Engine::AssetDatabase::Load<MainProject::TeamRelationConfig>("units/teams/DefaultTeamRelations"));
    }

    // The world goes first, while the assets its objects refer to are still loaded. Emptying the
    // database afterwards keeps shipped assets out of the next test.
    void TearDown() override {
        WeaponTestWorld::TearDown();
        Engine::AssetDatabase::Clear();
    }

    // The position is passed along with the instantiation, so the object is created in place
    // rather than moved there later. The path must exist, as the template is dereferenced
    // unchecked.
    Engine::SceneObject& Spawn(const char* name, Engine::Vector3 position) {
        Engine::InstantiateParams params;
        params.position = position;
        return Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(name), params);
    }
};

TEST_F(WeaponContentTest, EveryShippedWeaponBuildsItsKindWithItsModulesAndASound) {
    struct Case {
        const char* path;
        // Points to one instance of ModulesOf, which lets a plain table name a different weapon
        // class in each row.
        const Modules* (*modules)(IWeapon&);
        int expected;
    };
    // The kind follows the asset, not the weapon's name: the shotgun hits a zone as the axe does,
    // while pistol and rifle cast rays.
    const Case cases[] = {
        {"weapons/Fists", &ModulesOf<WeaponHands>, 3},
        {"weapons/Bat", &ModulesOf<WeaponMelee>, 4},
        {"weapons/Knife", &ModulesOf<WeaponMelee>, 4},
        {"weapons/Axe", &ModulesOf<WeaponMeleeZone>, 4},
        {"weapons/Pickaxe", &ModulesOf<WeaponMeleeZone>, 4},
        {"weapons/Shotgun", &ModulesOf<WeaponMeleeZone>, 4},
        {"weapons/Pistol", &ModulesOf<WeaponRaycast>, 5},
        {"weapons/Rifle", &ModulesOf<WeaponRaycast>, 5},
        {"weapons/Launcher", &ModulesOf<WeaponProjectiles>, 5},
        {"weapons/Extinguisher", &ModulesOf<WeaponExtinguisher>, 5},
        {"weapons/ExtinguisherLiquid", &ModulesOf<WeaponExtinguisherLiquid>, 6},
    };
    // One bandit takes up all the weapons in turn, so changing from one kind to another is
    // exercised too.
    auto& owner = *Spawn("templates/units/Bandit", {}).GetComponent<UnitWeaponController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto* asset = Engine::AssetDatabase::Load<WeaponConfig>(c.path);
        ASSERT_NE(asset, nullptr);
        owner.ActivateWeapon(asset);
        IWeapon* weapon = owner.ActiveWeapon();
        ASSERT_NE(weapon, nullptr);
        const Modules* modules = c.modules(*weapon);
        ASSERT_NE(modules, nullptr) << "another kind";
        EXPECT_EQ(static_cast<int>(modules->size()), c.expected);
        // Every weapon is heard: its sound module comes last.
        ASSERT_FALSE(modules->empty());
        EXPECT_NE(dynamic_cast<const WeaponModuleSound*>(modules->back().get()), nullptr);
    }
    // The message is built only when the check fails, and then the list has a first entry to show.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WeaponContentTest, ABanditPunchesACitizenStandingInFrontOfIt) {
    Engine::SceneObject& bandit = Spawn("templates/units/Bandit", {0, 0, 0});
    Engine::SceneObject& citizen = Spawn("templates/units/Citizen", {0, 0, 1});
    auto* health = citizen.GetComponent<MainProject::UnitPart::IHealth>();
    ASSERT_NE(health, nullptr);
    const float full = health->MaxHealth();

    // The test gives no orders: within these 90 frames the bandit must take up its fists, find the
    // citizen 1 unit away and land a blow.
    Step(90);
    const auto& owner = *bandit.GetComponent<UnitWeaponController>();
    ASSERT_NE(owner.ActiveWeapon(), nullptr);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig()->Name(), "Fists");
    EXPECT_TRUE(owner.CurrentTarget().has_value());
    EXPECT_LT(health->CurrentHealth(), full);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WeaponContentTest, ThePlayerIsInBattleWithABanditCloseByButNotWithACitizen) {
    auto& battle = *Spawn("templates/units/Player", {0, 0, 0}).GetComponent<FightBattleUnitController>();
    Spawn("templates/units/Citizen", {2, 0, 0});
    Step(2);
    EXPECT_FALSE(battle.OnBattle()) << "a citizen is no fight";

    // The bandit stands at 4 and the citizen at 2, so battle depends on who is near, not on who is
    // nearest.
    Engine::SceneObject& bandit = Spawn("templates/units/Bandit", {0, 0, 4});
    Step(2);
    EXPECT_TRUE(battle.OnBattle());

    bandit.GetComponent<MainProject::UnitPart::IUnit>()->Kill(MainProject::InGameObjectIdProxy());
    Step(2);
    EXPECT_FALSE(battle.OnBattle()) << "a dead bandit holds its tag no more";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace WeaponTesting
