#include <gtest/gtest.h>

#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "units/health/IHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponExtinguisher.h"
#include "units/weapons/WeaponHands.h"
#include "units/weapons/WeaponMelee.h"
#include "units/weapons/WeaponMeleeZone.h"
#include "units/weapons/WeaponProjectiles.h"
#include "units/weapons/WeaponRaycast.h"
#include "units/weapons/WeaponTestWorld.h"

namespace WeaponTesting {
namespace {

using namespace MainProject::WeaponPart;

template <class Kind>
int ModulesOf(IWeapon& weapon) {
    const auto* kind = dynamic_cast<Kind*>(&weapon);
    return kind != nullptr ? static_cast<int>(kind->WeaponModules().size()) : -1;
}

/// The shipped weapons, units and clips, in a level with the shipped team relations.
class WeaponContentTest : public WeaponTestWorld {
protected:
    void SetUp() override {
        WeaponTestWorld::SetUp();
        Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
        Engine::AssetDatabase::Clear();
        Game::TeamController = std::make_unique<MainProject::TeamController>(
            Engine::AssetDatabase::Load<MainProject::TeamRelationConfig>("units/teams/DefaultTeamRelations"));
    }

    void TearDown() override {
        WeaponTestWorld::TearDown();
        Engine::AssetDatabase::Clear();
    }

    Engine::SceneObject& Spawn(const char* name, Engine::Vector3 position) {
        Engine::InstantiateParams params;
        params.position = position;
        return Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(name), params);
    }
};

TEST_F(WeaponContentTest, EveryShippedWeaponBuildsItsKindWithItsModules) {
    struct Case {
        const char* path;
        int (*modules)(IWeapon&);
        int expected;
    };
    const Case cases[] = {
        {"weapons/Fists", &ModulesOf<WeaponHands>, 3},
        {"weapons/Bat", &ModulesOf<WeaponMelee>, 4},
        {"weapons/Knife", &ModulesOf<WeaponMelee>, 4},
        {"weapons/Axe", &ModulesOf<WeaponMeleeZone>, 4},
        {"weapons/Pickaxe", &ModulesOf<WeaponMeleeZone>, 4},
        {"weapons/Shotgun", &ModulesOf<WeaponMeleeZone>, 4},
        {"weapons/Pistol", &ModulesOf<WeaponRaycast>, 4},
        {"weapons/Rifle", &ModulesOf<WeaponRaycast>, 4},
        {"weapons/Launcher", &ModulesOf<WeaponProjectiles>, 4},
        {"weapons/Extinguisher", &ModulesOf<WeaponExtinguisher>, 4},
    };
    auto& owner = *Spawn("templates/units/Bandit", {}).GetComponent<UnitWeaponController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto* asset = Engine::AssetDatabase::Load<WeaponConfig>(c.path);
        ASSERT_NE(asset, nullptr);
        owner.ActivateWeapon(asset);
        ASSERT_NE(owner.ActiveWeapon(), nullptr);
        EXPECT_EQ(c.modules(*owner.ActiveWeapon()), c.expected);
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WeaponContentTest, ABanditPunchesACitizenStandingInFrontOfIt) {
    Engine::SceneObject& bandit = Spawn("templates/units/Bandit", {0, 0, 0});
    Engine::SceneObject& citizen = Spawn("templates/units/Citizen", {0, 0, 1});
    auto* health = citizen.GetComponent<MainProject::UnitPart::IHealth>();
    ASSERT_NE(health, nullptr);
    const float full = health->MaxHealth();

    Step(90);
    const auto& owner = *bandit.GetComponent<UnitWeaponController>();
    ASSERT_NE(owner.ActiveWeapon(), nullptr);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig()->Name(), "Fists");
    EXPECT_TRUE(owner.CurrentTarget().has_value());
    EXPECT_LT(health->CurrentHealth(), full);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace WeaponTesting
