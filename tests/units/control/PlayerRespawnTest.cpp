/*
 * Checks which weapon the player's body holds after it dies and respawns, and after it is merely
 * switched off and on. The fixture makes the pistol the owned weapon and gives the controller its
 * respawn settings before a body exists. A test then instantiates the player template, hands its
 * unit to the controller and lets two frames pass before it looks at the weapon. Weapons are
 * compared by the address of their config.
 */
#include <gtest/gtest.h>

#include <set>

#include "frame/context/InGameContext.h"
#include "frame/inventory/UserInventoryController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "support/ShippedContentWorld.h"
#include "units/UnitObject.h"
#include "units/control/UserUnitController.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace Testing {
namespace {

using MainProject::InGameContext;
using MainProject::UserUnitController;
using MainProject::WeaponPart::UnitWeaponController;
using MainProject::WeaponPart::WeaponConfig;

// This comes to 190 frames, ten more than three full seconds.
constexpr int PAST_RESPAWN = 3 * 60 + 10;  // frames of 1/60 s

/// The shipped player, respawned by the level's player record, owning the pistol.
class PlayerRespawnTest : public ShippedLevelWorld {
protected:
    void SetUp() override {
        ShippedLevelWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
        pistol = Engine::AssetDatabase::Load<WeaponConfig>("weapons/Pistol");
        ASSERT_NE(pistol, nullptr);
        InGameContext& context = *InGameContext::Current;
        context.InventoryController()->ActiveWeapons = {{pistol, 0}};
        controller = context.UserUnitController;
        ASSERT_NE(controller, nullptr);
        Engine::ReadContext read("test");
        Engine::ReadFields(*controller, Engine::Json::parse(R"({"respawnConfig": "units/spawn/Player"})"),
                           read);
    }

    // Gives null when there is no current unit, no weapon controller on it or no active weapon, so
    // a missing link fails a comparison with the pistol instead of crashing the test.
    const WeaponConfig* HeldWeapon() const {
        MainProject::UnitPart::IUnit* unit = controller->Current().Unit.Value();
        const auto* weapons =
            unit != nullptr ? unit->sceneObject().GetComponent<UnitWeaponController>() : nullptr;
        return weapons != nullptr && weapons->ActiveWeapon() != nullptr
                   ? weapons->ActiveWeapon()->WeaponConfig()
                   : nullptr;
    }

    const WeaponConfig* pistol = nullptr;
    UserUnitController* controller = nullptr;
};

TEST_F(PlayerRespawnTest, EveryRespawnedBodyHoldsTheOwnedWeaponNewOrFromThePool) {
    Engine::SceneObject& first =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/units/Player"), {});
    controller->SetTarget(first.GetComponent<MainProject::UnitPart::UnitObject>()->CurrentUnitProxy());
    Step(2);
    ASSERT_EQ(HeldWeapon(), pistol);

    // Seeded with the first body, so its own return from the pool counts as reuse too.
    std::set<const Engine::SceneObject*> bodies{&first};
    bool reused = false;
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        controller->Current().Unit.Value()->Kill(MainProject::InGameObjectIdProxy());
        Step(PAST_RESPAWN);
        ASSERT_TRUE(controller->Current().Unit.HasValue());
        // The insert reports false for a body seen before, and the |= keeps that result through
        // later rounds that bring a new one.
        reused |= !bodies.insert(controller->Current().GetUnitSceneObject()).second;
        EXPECT_EQ(HeldWeapon(), pistol);
    }
    EXPECT_TRUE(reused) << "a body came back from the pool";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PlayerRespawnTest, ABodySwitchedOffAndOnAsByACarHoldsItsAuthoredWeapon) {
    Engine::SceneObject& body =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/units/Player"), {});
    controller->SetTarget(body.GetComponent<MainProject::UnitPart::UnitObject>()->CurrentUnitProxy());
    Step(2);
    ASSERT_EQ(HeldWeapon(), pistol);

    // Driving switches the body off; getting out switches it on again, not to a new life.
    body.SetActive(false);
    body.SetActive(true);
    // There is no kill and no respawn wait here, so the controller is not led to supply another
    // body.
    Step(1);
    // The inventory still lists the pistol, so switching a body on does not by itself hand out the
    // owned weapon.
    EXPECT_EQ(HeldWeapon(), Engine::AssetDatabase::Load<WeaponConfig>("weapons/Fists"));
}

}  // namespace
}  // namespace Testing
