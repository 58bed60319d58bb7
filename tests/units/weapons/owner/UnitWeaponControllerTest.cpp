/*
 * Checks how a unit's weapon controller picks, keeps and drops targets, and how it switches
 * between fighting weapons and mining tools. Most tests build an owner with the sword, place
 * bandits around it, run frames with Step and compare CurrentTarget, ActiveWeapon and the
 * OnTargetChanged announcements. Two further tests cover where weapons come from: an authored
 * template loaded from content files, and the inventory of the player's unit. Weapon configs count
 * the objects created from them, which shows whether a weapon was reused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "frame/inventory/UserInventoryController.h"
#include "frame/values/TokenOwner.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "units/movement/UnitFaceController.h"
#include "units/stats/UnitStatsPlayer.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponTestWorld.h"
#include "units/weapons/owner/UnitMiningController.h"

namespace WeaponTesting {

// Registers the test config under its type name, so that the content files written below can name
// it in their "type" field and be loaded as this class.
TOWNHOLD_REFLECTED(PlainWeaponConfig);

namespace {

using Engine::Vector3;
using MainProject::InGameObjectIdProxy;
using MainProject::WeaponPart::IWeapon;
using MainProject::WeaponPart::UnitWeaponController;
using MainProject::WeaponPart::WeaponTargetData;

class UnitWeaponControllerTest : public WeaponTestWorld {
protected:
    void SetUp() override {
        WeaponTestWorld::SetUp();
        // A target is picked up within 2 units but let go beyond 4, so between the two the result
        // depends on whether it was already held. The half-second shot lasts many frames, which
        // lets a test interrupt it.
        sword.TargetingRange = 2;
        sword.LooseTargetRange = 4;
        sword.ShotDuration = 0.5f;
    }

    // False both without a target and for a mining target, whose unit handle is null.
    static bool Targets(const UnitWeaponController& owner, const TeamUnit& unit) {
        const std::optional<WeaponTargetData>& target = owner.CurrentTarget();
        return target.has_value() && target->Target.Equals(&unit);
    }

    PlainWeaponConfig sword;
    PlainWeaponConfig pickaxe;
};

TEST_F(UnitWeaponControllerTest, ALiveTargetOutOfSearchIsKeptUntilItsLooseRange) {
    UnitWeaponController& owner = MakeOwner({&sword});
    TeamUnit& bandit = PlaceUnit({1.5f, 0, 0}, &bandits);
    Step();
    ASSERT_TRUE(Targets(owner, bandit));

    struct Row {
        float distance;
        bool kept;
    };
    // In sequence: once dropped, the search radius (2) is too short to take it again.
    const Row rows[] = {{3.0f, true}, {4.0f, true}, {4.5f, false}, {3.0f, false}, {1.9f, true}};
    // Traced: 3.0 and 4.0 are kept because the loose range includes its limit, 4.5 drops the
    // target, 3.0 is then beyond the search radius, and 1.9 is found again.
    for (const Row& row : rows) {
        Move(bandit, {row.distance, 0, 0});
        Step();
        EXPECT_EQ(Targets(owner, bandit), row.kept) << row.distance;
    }
}

TEST_F(UnitWeaponControllerTest, AMovingTargetRaisesTargetChangedEveryFrame) {
    UnitWeaponController& owner = MakeOwner({&sword});
    TeamUnit& bandit = PlaceUnit({1, 0, 0}, &bandits);
    int raised = 0;
    // Subscribed before the first frame so that the first pick-up is counted too.
    owner.OnTargetChanged().Subscribe(this, [&](const std::optional<WeaponTargetData>& target) {
        raised += target.has_value() && target->Target.Equals(&bandit) ? 1 : 0;
    });
    Step(3);
    EXPECT_EQ(raised, 1) << "a target standing still is announced once";
    // Three small moves, each followed by one frame, add three announcements to the first one,
    // giving 4. The unit stays the same; its changed position is enough.
    for (int i = 1; i <= 3; ++i) {
        Move(bandit, {1, 0, 0.1f * static_cast<float>(i)});
        Step();
    }
    EXPECT_EQ(raised, 4);
    // The callback refers to locals of this test, so it has to go before they do.
    owner.OnTargetChanged().UnsubscribeAll(this);
}

TEST_F(UnitWeaponControllerTest, ADeadTargetGivesWayToTheNextOne) {
    UnitWeaponController& owner = MakeOwner({&sword});
    TeamUnit& first = PlaceUnit({1, 0, 0}, &bandits);
    TeamUnit& second = PlaceUnit({0, 0, 1.5f}, &bandits);
    // Both bandits are in range, at 1 and 1.5 units, so a replacement is at hand in the very frame
    // that finds the first handle empty.
    Step();
    ASSERT_TRUE(Targets(owner, first));
    first.ResetInObjectsPool();  // back to the pool: every handle of that life goes empty
    Step();
    EXPECT_TRUE(Targets(owner, second));
}

TEST_F(UnitWeaponControllerTest, DisableAttackStarvesTheWeaponButKeepsTrackingTheTarget) {
    UnitWeaponController& owner = MakeOwner({&sword});
    TeamUnit& bandit = PlaceUnit({1, 0, 0}, &bandits);
    // Two frames get the weapon triggered and its shot under way, which the checks on ending a
    // running shot depend on.
    Step(2);
    IWeapon& weapon = *owner.ActiveWeapon();
    ASSERT_TRUE(weapon.IsTriggered());
    ASSERT_TRUE(weapon.IsShot());

    // The token identifies who asked for the attack to be disabled, so it is a named object that
    // outlives the call.
    const Shared::VoteToken cutscene;
    owner.DisableAttack().SetValue(true, cutscene);
    std::optional<WeaponTargetData> lastAnnounced;
    owner.OnTargetChanged().Subscribe(
        this, [&](const std::optional<WeaponTargetData>& target) { lastAnnounced = target; });
    Step();
    EXPECT_FALSE(weapon.TargetData().has_value());
    EXPECT_FALSE(weapon.IsTriggered());
    EXPECT_TRUE(weapon.IsTakeOn()) << "the running shot ends first";
    ASSERT_TRUE(lastAnnounced.has_value()) << "the face keeps looking at the target meanwhile";
    EXPECT_TRUE(lastAnnounced->Target.Equals(&bandit));

    // Forty frames outlast the half-second shot. After it the announced target becomes empty, yet
    // CurrentTarget still holds the bandit: what listeners are told and what the owner tracks
    // differ while attacks are disabled.
    Step(40);
    EXPECT_FALSE(weapon.IsAttack());
    EXPECT_FALSE(weapon.IsTakeOn());
    EXPECT_FALSE(lastAnnounced.has_value());
    EXPECT_TRUE(Targets(owner, bandit));
    owner.OnTargetChanged().UnsubscribeAll(this);
}

TEST_F(UnitWeaponControllerTest, ClimbingOrHoldingNoWeaponClearsTheTarget) {
    UnitWeaponController& owner = MakeOwner({&sword});
    PlaceUnit({1, 0, 0}, &bandits);
    Step();
    ASSERT_TRUE(owner.CurrentTarget().has_value());
    mover->state = MainProject::UnitPart::UnitMovementState::Climbing;
    Step();
    EXPECT_FALSE(owner.CurrentTarget().has_value());

    UnitWeaponController& unarmed = MakeOwner({});
    // A target set by hand, with a position but no unit, does not survive the next frame when
    // there is no weapon to use on it.
    unarmed.SetCurrentTarget(WeaponTargetData{Vector3(1, 0, 0), InGameObjectIdProxy()});
    Step();
    EXPECT_FALSE(unarmed.CurrentTarget().has_value());
    // Without a weapon to come back to, a tool is neither taken nor shown.
    unarmed.SetMiningWeapon(&pickaxe, nullptr);
    unarmed.ActivateWeaponVisual(&pickaxe);
    // A refused tool leaves no trace: taking one would switch automatic targeting off, and showing
    // one would raise the creation count.
    EXPECT_EQ(unarmed.ActiveWeapon(), nullptr);
    EXPECT_TRUE(unarmed.AutoUpdateTarget());
    EXPECT_EQ(pickaxe.created, 0);
}

TEST_F(UnitWeaponControllerTest, EachAssetGetsOneWeaponObjectForTheOwnersLife) {
    UnitWeaponController& owner = MakeOwner({&sword});
    IWeapon* swordWeapon = owner.ActiveWeapon();
    // Going back to the sword must find its first object again. The repeated call creates nothing,
    // and the null one neither empties the hand nor deactivates the sword.
    owner.ActivateWeapon(&pickaxe);
    IWeapon* pickaxeWeapon = owner.ActiveWeapon();
    owner.ActivateWeapon(&sword);
    owner.ActivateWeapon(&sword);
    owner.ActivateWeapon(nullptr);

    EXPECT_EQ(owner.ActiveWeapon(), swordWeapon);
    EXPECT_TRUE(swordWeapon->IsActive());
    EXPECT_FALSE(pickaxeWeapon->IsActive());
    EXPECT_EQ(sword.created, 1);
    EXPECT_EQ(pickaxe.created, 1);
}

TEST_F(UnitWeaponControllerTest, AMiningToolTriggersAtOnceAndGivesTheWeaponBack) {
    PlainWeaponConfig axe;
    UnitWeaponController& owner = MakeOwner({&sword});
    // No frame is run in this test: the tool is taken, aimed and triggered inside this call.
    // Automatic targeting goes off with it, and the target carries no unit.
    owner.SetMiningWeapon(&pickaxe, nullptr);
    ASSERT_NE(owner.ActiveWeapon(), nullptr);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig(), &pickaxe);
    EXPECT_FALSE(owner.AutoUpdateTarget());
    ASSERT_TRUE(owner.CurrentTarget().has_value());
    EXPECT_TRUE(owner.CurrentTarget()->Target.IsNull());
    EXPECT_TRUE(owner.ActiveWeapon()->IsTriggered());
    EXPECT_TRUE(owner.ActiveWeapon()->IsShot());

    // Giving the weapon back undoes all three changes at once: the sword returns, automatic
    // targeting resumes and the mining target is cleared.
    owner.StopMiningWeapon(false);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig(), &sword);
    EXPECT_TRUE(owner.AutoUpdateTarget());
    EXPECT_FALSE(owner.CurrentTarget().has_value());

    // Makes the axe's object without putting it in hand, so the sword stays active.
    owner.ActivateWeaponVisual(&axe);
    EXPECT_EQ(axe.created, 1);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig(), &sword);
}

TEST_F(UnitWeaponControllerTest, TheFaceLooksAtEachNewTargetButNotAtAMiningOne) {
    UnitWeaponController& owner = MakeOwner({&sword});
    auto& face = owner.GetObject().AddComponent<MainProject::UnitPart::UnitFaceController>();
    TeamUnit& bandit = PlaceUnit({1, 0, 0}, &bandits);
    Step();
    EXPECT_EQ(face.LookTarget(), &bandit.GetTransform());

    // A look point set by hand makes the clearing visible: the mining target must remove it as
    // well as the followed unit.
    face.SetLookPoint({5, 0, 5});
    owner.SetMiningWeapon(&pickaxe, nullptr);
    EXPECT_EQ(face.LookTarget(), nullptr);
    EXPECT_FALSE(face.LookPoint().has_value());

    // A face removed from a living owner must stop listening to its targets.
    const size_t listeners = owner.OnTargetChanged().SubscriberCount();
    Engine::SceneObject::Destroy(face);
    // The subscriber count is read after a frame, and must be lower by exactly the face's own
    // subscription.
    Step();
    EXPECT_EQ(owner.OnTargetChanged().SubscriberCount(), listeners - 1);
    owner.StopMiningWeapon(true);
    Step();
    EXPECT_TRUE(Targets(owner, bandit));
}

TEST_F(UnitWeaponControllerTest, AnEnabledOwnerTakesItsAuthoredWeaponAgainAfterBeingSwitchedOff) {
    Testing::ContentFolder content;
    content.Write("weapons/First", R"({"type": "PlainWeaponConfig"})");
    content.Write("weapons/Second", R"({"type": "PlainWeaponConfig"})");
    // activeWeaponId counts from zero, so 1 selects weapons/Second out of the two listed.
    content.Write("templates/Armed", R"({"type": "Template", "root": {"name": "Armed", "components": [
        {"type": "UnitWeaponController", "weaponsConfigs": ["weapons/First", "weapons/Second"],
         "activeWeaponId": 1, "autoUpdateTarget": true}]}})");
    const auto* second = Engine::AssetDatabase::Load<PlainWeaponConfig>("weapons/Second");
    Engine::SceneObject& unit =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Armed"), {});
    auto& owner = *unit.GetComponent<UnitWeaponController>();
    ASSERT_NE(owner.ActiveWeapon(), nullptr);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig(), second);

    PlaceUnit({1, 0, 0}, &bandits);
    Step();
    ASSERT_TRUE(owner.CurrentTarget().has_value());
    // Switches away from the authored choice first. Otherwise the check after switching on again
    // could not tell the authored weapon from the last one held.
    owner.ActivateWeapon(Engine::AssetDatabase::Load<PlainWeaponConfig>("weapons/First"));
    unit.SetActive(false);
    EXPECT_EQ(owner.ActiveWeapon(), nullptr);
    EXPECT_FALSE(owner.CurrentTarget().has_value());
    unit.SetActive(true);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig(), second);
    // Second was taken twice, at the start and after switching on, but its object survived in
    // between and was reused.
    EXPECT_EQ(second->created, 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitWeaponControllerTest, ThePlayersUnitTakesItsOwnedWeaponsWhenItStarts) {
    PlainWeaponConfig gun;
    // These flags sort the inventory: the pickaxe goes to the miner's list and is passed over for
    // fighting, which leaves the sword and then the gun.
    pickaxe.UseOnAttack = false;
    pickaxe.UseOnMining = true;
    MainProject::UserInventoryController& inventory =
        *MainProject::InGameContext::Current->InventoryController();
    inventory.ActiveWeapons = {{&sword, 0}, {&pickaxe, 0}, {&gun, 0}};
    // The owner starts unarmed, and both components are added before the first frame, when the
    // inventory is read. The citizen has no UnitStatsPlayer and keeps its sword.
    UnitWeaponController& owner = MakeOwner({});
    owner.GetObject().AddComponent<MainProject::UnitPart::UnitStatsPlayer>();
    auto& miner = owner.GetObject().AddComponent<MainProject::WeaponPart::UnitMiningController>();
    UnitWeaponController& citizen = MakeOwner({&sword});

    Step();
    ASSERT_NE(owner.ActiveWeapon(), nullptr);
    EXPECT_EQ(owner.ActiveWeapon()->WeaponConfig(), &gun) << "the last weapon for fighting ends active";
    EXPECT_EQ(miner.ActiveMineWeapons(),
              (std::vector<const MainProject::WeaponPart::WeaponConfig*>{&pickaxe}));
    EXPECT_EQ(citizen.ActiveWeapon()->WeaponConfig(), &sword) << "only the player's unit reads the inventory";
}

}  // namespace
}  // namespace WeaponTesting
