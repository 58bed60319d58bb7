/*
 * Checks a weapon pickup from the touch to the moment the weapon is owned. A touch by the player's
 * unit switches the pickup off for others and sends its model flying for 30 frames; at the end the
 * inventory, the hands and the mining tools are updated. The fixture builds an owner armed with
 * fists and makes it the controlled unit, Place builds a pickup, and AddHand adds the anchor the
 * model flies to. The tests call the trigger callback themselves and read the outcome through
 * Inventory, Armed and Mines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "economy/pickups/PickableWeaponBase.h"
#include "frame/context/InGameContext.h"
#include "frame/inventory/UserInventoryController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/control/UserUnitController.h"
#include "units/weapons/WeaponTestWorld.h"
#include "units/weapons/owner/UnitMiningController.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::WeaponPart::UnitMiningController;
using MainProject::WeaponPart::UnitWeaponController;

/// The pickup with its authored fields set the way a scene sets them.
class TestPickup : public MainProject::PickableWeaponBase {
public:
    using PickableWeaponBase::weaponConfig;
    using PickableWeaponBase::weaponVisualTransform;
};

// Stands for the player's visual root and answers each id with the same hand, so no anchor config
// is needed.
class Hands : public Engine::Component, public MainProject::UnitPart::IHierarchyTransformOwner {
public:
    Transform* GetHierarchyTransform(
        const MainProject::UnitPart::HierarchyTransformIdConfig*) const override {
        return hand;
    }
    Transform* hand = nullptr;
};

constexpr int FLIGHT_FRAMES = 30;  // 0.5 s

class PickableWeaponBaseTest : public WeaponTesting::WeaponTestWorld {
protected:
    void SetUp() override {
        WeaponTestWorld::SetUp();
        // Fists count as an attack weapon, so the owner starts with something in hand that a
        // pickup may replace or must leave alone.
        fists.UseOnAttack = true;
        owner = &MakeOwner({&fists});
        owner->GetObject().AddComponent<Engine::SphereCollider>();
        mining = &owner->GetObject().AddComponent<UnitMiningController>();
        InGameContext::Current->UserUnitController->SetTarget(
            owner->GetObject().GetComponent<MainProject::UnitPart::IUnit>()->CurrentUnitProxy());
    }

    // The object is switched off while it is built and on again last, so the pickup has its config
    // and model by the time it becomes active. It holds the address of `weapon`, which must
    // therefore outlive it. The model's scale of 1.5 differs from both end values, 1 in a hand and
    // 0 without one, so a flight under way can be told from its start and its end.
    TestPickup& Place(const MainProject::WeaponPart::WeaponConfig& weapon) {
        SceneObject& object = Make("Pickup");
        object.GetTransform().SetPosition({2, 0, 0});
        object.SetActive(false);
        object.AddComponent<Engine::BoxCollider>().IsTrigger = true;
        SceneObject& model = Make("Model", &object);
        model.GetTransform().SetLocalPosition({0, 0.5f, 0});
        model.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
        auto& pickup = object.AddComponent<TestPickup>();
        pickup.weaponConfig = &weapon;
        pickup.weaponVisualTransform = &model;
        object.SetActive(true);
        return pickup;
    }

    // The hand is a child of the visual root that answers for it, so destroying the hand's parent
    // removes the whole anchor again.
    Transform& AddHand() {
        SceneObject& visual = Make("Visual", &owner->GetObject());
        SceneObject& hand = Make("Hand", &visual);
        hand.GetTransform().SetLocalPosition({0.3f, 1.2f, 0});
        visual.AddComponent<Hands>().hand = &hand.GetTransform();
        return hand.GetTransform();
    }

    Engine::Collider& PlayerShape() const { return *owner->GetObject().GetComponent<Engine::Collider>(); }

    static const MainProject::UserInventoryController& Inventory() {
        return *InGameContext::Current->InventoryController();
    }

    const MainProject::WeaponPart::WeaponConfig* Armed() const {
        return owner->ActiveWeapon() != nullptr ? owner->ActiveWeapon()->WeaponConfig() : nullptr;
    }

    // Compares addresses, so two configs with equal fields are still different tools.
    bool Mines(const MainProject::WeaponPart::WeaponConfig* weapon) const {
        const auto& tools = mining->ActiveMineWeapons();
        return std::find(tools.begin(), tools.end(), weapon) != tools.end();
    }

    WeaponTesting::PlainWeaponConfig fists;
    UnitWeaponController* owner = nullptr;
    UnitMiningController* mining = nullptr;
};

// The weapon is the player's, in the hands and among the mining tools only once the model's 0.5 s flight
// has ended, each as the weapon's kind asks; the model flies to the hand, or shrinks in place without one.
TEST_F(PickableWeaponBaseTest, GivesTheWeaponWhenTheFlightEnds) {
    struct Case {
        bool attack;
        bool mine;
        bool hand;
    };
    // Weapons compare by identity: each case gets its own.
    WeaponTesting::PlainWeaponConfig weapons[7];
    // Seven cases use indexes 0 to 6; another case needs a larger array as well.
    int index = 0;
    for (const Case c : {Case{true, false, true}, Case{true, false, false}, Case{false, true, true},
                         Case{false, true, false}, Case{true, true, true}, Case{true, true, false},
                         Case{false, false, true}}) {
        SCOPED_TRACE(std::string(c.attack ? "attack " : "") + (c.mine ? "mining " : "") +
                     (c.hand ? "hand" : "no anchor"));
        // An earlier attack case leaves its own weapon in hand, so the fists are taken up again.
        owner->ActivateWeapon(&fists);
        WeaponTesting::PlainWeaponConfig& weapon = weapons[index++];
        weapon.UseOnAttack = c.attack;
        weapon.UseOnMining = c.mine;
        Transform* hand = c.hand ? &AddHand() : nullptr;
        TestPickup& pickup = Place(weapon);
        Transform& model = *pickup.GetTransform().Find("Model");
        const Vector3 modelAt = model.Position();

        pickup.OnTriggerEnter(PlayerShape());
        EXPECT_FALSE(pickup.IsActive());
        Step(FLIGHT_FRAMES / 2);
        EXPECT_FALSE(Inventory().HasWeapon(&weapon)) << "not before the flight ends";
        EXPECT_EQ(Armed(), &fists);
        EXPECT_FALSE(Mines(&weapon));
        // Without an anchor `hand` is null, which here means that the model has been detached and
        // has no parent.
        EXPECT_EQ(model.Parent(), hand);
        if (c.hand) {
            EXPECT_GT(model.LocalScale().x, 1.0f);
            EXPECT_LT(model.LocalScale().x, 1.5f);
        } else {
            EXPECT_EQ(model.Position(), modelAt);
            EXPECT_LT(model.LocalScale().x, 1.5f);
        }

        // 15 frames have passed and 16 more make 31, one beyond the flight.
        Step(FLIGHT_FRAMES / 2 + 1);
        EXPECT_TRUE(Inventory().HasWeapon(&weapon));
        EXPECT_EQ(Armed(), c.attack ? &weapon : &fists);
        EXPECT_EQ(Mines(&weapon), c.mine);
        EXPECT_EQ(model.LocalScale(), c.hand ? Vector3::One() : Vector3::Zero());
        if (c.hand) {
            EXPECT_EQ(model.LocalPosition(), Vector3::Zero());
        }
        EXPECT_FALSE(model.GetObject().IsActiveSelf());
        EXPECT_FALSE(pickup.GetObject().IsActiveSelf());
        // The next case must find only the anchor it makes itself, or none.
        if (hand != nullptr) {
            SceneObject::Destroy(hand->Parent()->GetObject());
        }
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PickableWeaponBaseTest, ServesOnceAndOnlyThePlayersUnit) {
    WeaponTesting::PlainWeaponConfig bat;
    TestPickup& pickup = Place(bat);
    WeaponTesting::TeamUnit& citizen = PlaceUnit({2, 0, 0}, &citizens);
    Engine::Collider& citizenShape = citizen.GetObject().AddComponent<Engine::SphereCollider>();
    pickup.OnTriggerEnter(citizenShape);
    // Long enough for a flight wrongly started by the citizen to end and hand over the weapon.
    Step(FLIGHT_FRAMES + 1);
    EXPECT_TRUE(pickup.IsActive());
    EXPECT_FALSE(Inventory().HasWeapon(&bat));

    int obtained = 0;
    InGameContext::Current->InventoryController()->OnWeaponObtained.Subscribe(
        this, [&](const MainProject::WeaponPart::WeaponConfig*) { ++obtained; });
    pickup.OnTriggerEnter(PlayerShape());
    pickup.OnTriggerEnter(PlayerShape());  // the body's second shape, in the same step
    Step(FLIGHT_FRAMES + 1);
    // This third touch comes after the weapon was handed over, unlike the second, which came
    // during the flight.
    pickup.OnTriggerEnter(PlayerShape());
    Step(FLIGHT_FRAMES + 1);
    EXPECT_EQ(obtained, 1);
    EXPECT_EQ(Armed(), &bat);
}

TEST_F(PickableWeaponBaseTest, APlayerWhoDiesDuringTheFlightStillOwnsTheWeapon) {
    WeaponTesting::PlainWeaponConfig bat;
    TestPickup& pickup = Place(bat);
    pickup.OnTriggerEnter(PlayerShape());
    Step(5);
    SceneObject::Destroy(owner->GetObject());
    // 5 + 30 = 35 frames pass the flight's end with the owner already destroyed, so the inventory
    // must get the weapon without help from the unit.
    Step(FLIGHT_FRAMES);
    EXPECT_TRUE(Inventory().HasWeapon(&bat));
    EXPECT_FALSE(pickup.GetObject().IsActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
