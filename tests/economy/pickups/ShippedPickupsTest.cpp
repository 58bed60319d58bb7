/*
 * Pops the shipped templates from the level's pool and checks that they carry the components and
 * weapons the game relies on. Nothing is killed or picked up here: the test only looks at what was
 * built, then runs two frames and expects no errors. A renamed template or a lost component shows
 * up under the path being popped.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/pickups/CitizenRobberMoneyBag.h"
#include "economy/pickups/EnemyBagController.h"
#include "economy/pickups/MoneyFromBagController.h"
#include "economy/pickups/PickableMoneyBlock.h"
#include "economy/pickups/PickableWeaponBase.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/ShippedContentWorld.h"
#include "units/drops/SpawnMoneyOnDeathController.h"
#include "units/weapons/WeaponConfig.h"

namespace {

using Engine::SceneObject;

class ShippedPickupsTest : public Testing::ShippedLevelWorld {
protected:
    // Each call takes an object out at the origin and does not return it, so asking twice for a
    // path gives two separate bodies.
    SceneObject& Pop(const std::string& path) {
        SceneObject* object = MainProject::InGameContext::LevelObjectsPool().Pop(
            Engine::AssetDatabase::Load<Engine::Template>(path), Engine::Vector3(),
            Engine::Quaternion::Identity());
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
};

// The shipped drops and carriers are built whole: every unit that dies pays money, the carriers hang
// their bags, and the pickups give the weapons their names say.
TEST_F(ShippedPickupsTest, TheShippedTemplatesCarryTheirPickupsAndBags) {
    for (const char* unit : {"templates/units/Bandit", "templates/units/Citizen", "templates/units/Robber",
                             "templates/units/BanditWithLoot"}) {
        SCOPED_TRACE(unit);
        SceneObject& body = Pop(unit);
        EXPECT_NE(body.GetComponent<MainProject::UnitPart::SpawnMoneyOnDeathController>(), nullptr);
    }
    // The bags are searched for below the root too, whereas the money controller above must sit on
    // the root itself.
    EXPECT_NE(Pop("templates/units/Robber").GetComponentInChildren<MainProject::CitizenRobberMoneyBag>(),
              nullptr);
    EXPECT_NE(Pop("templates/units/BanditWithLoot").GetComponentInChildren<MainProject::EnemyBagController>(),
              nullptr);
    EXPECT_NE(Pop("items/MoneyBlock").GetComponent<MainProject::PickableMoneyBlock>(), nullptr);
    EXPECT_NE(Pop("items/MoneyNote").GetComponent<MainProject::MoneyFromBagController>(), nullptr);
    for (const auto& [pickup, weapon] :
         {std::pair{"items/BatPickup", "Bat"}, std::pair{"items/PistolPickup", "Pistol"}}) {
        SCOPED_TRACE(pickup);
        const auto* component = Pop(pickup).GetComponent<MainProject::PickableWeaponBase>();
        // Both checks stop the test at once, since the line after each follows the pointer.
        ASSERT_NE(component, nullptr);
        ASSERT_NE(component->Weapon(), nullptr);
        EXPECT_EQ(component->Weapon()->Name(), weapon);
    }
    // Two frames let the popped objects run, so that errors from their first updates are caught as
    // well.
    Step(2);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
