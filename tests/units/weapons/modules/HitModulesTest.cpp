/*
 * Checks how weapon modules turn attack stages into damage requests, pushes, hit effects, camera
 * shakes and projectiles, using recording units in a small stepped world. A test fills a module's
 * Data, builds the module for the owner and its weapon, then either sends WeaponEvent stages or
 * raises the hit trigger's event directly, and reads the requests collected on the units' health.
 * HitModulesTest holds the shared owner, sword config, active weapon and content folder; weapon
 * files must be written before configs are loaded from them. Tests that find targets through
 * physics step the world after placing units, while raising the trigger event bypasses physics and
 * the damage window. Many expected coordinates rest on an owner at the origin facing +z with its
 * hand at (0, 1, 0.5).
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "economy/mining/MiningObject.h"
#include "frame/inventory/UserInventoryController.h"
#include "platform/core/Find.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/ContentFolder.h"
#include "units/weapons/ProjectilesController.h"
#include "units/weapons/modules/HitTestWorld.h"
#include "units/weapons/modules/TriggerDamageZone.h"
#include "units/weapons/modules/WeaponHitTrigger.h"
#include "units/weapons/modules/WeaponModuleProjectilesSpawner.h"
#include "units/weapons/modules/WeaponModuleRaycast.h"
#include "units/weapons/modules/WeaponModuleSphereDamage.h"
#include "units/weapons/modules/WeaponModuleTriggerDamage.h"
#include "units/weapons/projectiles/ProjectileBullet.h"
#include "units/weapons/projectiles/ProjectileBulletConfig.h"

namespace HitTesting {

// Stands in the namespace of the config type. The JSON that WriteWeapon produces gives this same
// name in its "type" field, so the two have to be renamed together.
TOWNHOLD_REFLECTED(HitTestWeaponConfig);

}  // namespace HitTesting

namespace {

using namespace HitTesting;
using Engine::ForceMode;
using MainProject::CurrencyType;
using MainProject::InGameContext;
using MainProject::WeaponPart::ProjectileBullet;
using MainProject::WeaponPart::ProjectileBulletConfig;
using MainProject::WeaponPart::TriggerDamageZone;
using MainProject::WeaponPart::WeaponModuleProjectilesSpawner;
using MainProject::WeaponPart::WeaponModuleRaycast;
using MainProject::WeaponPart::WeaponModuleSphereDamage;
using MainProject::WeaponPart::WeaponModuleTriggerDamage;

// Largest length of a difference vector that still counts as equal; it absorbs rounding from
// rotations and divisions such as the third of a distance in the sphere test.
constexpr float NEAR = 1e-3f;

// Compares by the length of the difference vector, so the error of the three axes is judged
// together. The bound is strict: a difference of exactly NEAR fails.
MATCHER_P(Near, expected, "") {
    return (arg - expected).Magnitude() < NEAR;
}

/// Sets the authored fields of a resource node.
struct NodeFields {
    // A tool whose level equals this value is already good enough; one level less deals 0 damage.
    int requiredLevel;
    CurrencyType currency;

    // Called by VisitFields with each field's key and a reference to the field. Both the type and
    // the key must match before anything is written, so other fields keep their defaults.
    template <class F>
    void operator()(std::string_view key, F& field) {
        // The type test has to happen at compile time: the operator is instantiated for each
        // visited field type, and the assignments would not compile for unrelated ones.
        if constexpr (std::is_same_v<F, int>) {
            if (key == "RequiredLevel")
                field = requiredLevel;
        } else if constexpr (std::is_same_v<F, CurrencyType>) {
            if (key == "CurrencyType")
                field = currency;
        }
    }
};

// Fixture for every test here. It starts each test with a red owner at the origin that holds a
// sword as its active weapon, so a test only adds its targets and its module.
class HitModulesTest : public HitTestWorld {
protected:
    void SetUp() override {
        // The base world is set up first, since the owner and the content below are made inside
        // it.
        HitTestWorld::SetUp();
        owner = MakeOwner("Owner", {0, 0, 0}, &red);
        // Effects, bullet and material are copied from the real content, so the tests that load
        // them run against the game's own templates. The copies precede the loads below because
        // each write drops loaded assets.
        for (const char* path : {"effects/hits/GunBullet", "effects/hits/HitSpark", "effects/hits/BloodHit",
                                 "weapons/projectiles/BulletProjectile", "materials/Crate"}) {
            CopyGameContent(path);
        }
        WriteWeapon("weapons/Sword");
        WriteWeapon("weapons/Axe");
        // Loaded after the last write. The weapon is then made the owner's active one, which the
        // sphere module requires: it deals no damage while another weapon is active.
        sword = LoadWeapon("weapons/Sword");
        weapon = std::make_unique<FakeWeapon>(sword);
        owner.owner->activeWeapon = weapon.get();
    }

    /// Writes a weapon asset named after its path, with the given fields. Writing forgets every
    /// loaded asset, so the tests write before they load.
    void WriteWeapon(const std::string& path, const std::string& fields = "") {
        // The extra fields are pasted straight behind the type entry, so a non-empty text must
        // begin with its own comma, as the pickaxe fields in the mining test do. An empty text
        // leaves a config with default values.
        content.Write(path, R"({"type": "HitTestWeaponConfig")" + fields + "}");
    }
    static const HitTestWeaponConfig* LoadWeapon(const std::string& path) {
        return Engine::AssetDatabase::Load<HitTestWeaponConfig>(path);
    }
    /// The game's own file, for the effects and the bullet.
    void CopyGameContent(const std::string& path) {
        // TOWNHOLD_CONTENT_DIR is a string supplied by the build. The text is passed on unparsed
        // under the same path, so references between the copied assets keep resolving by path.
        std::ifstream file(std::string(TOWNHOLD_CONTENT_DIR) + "/" + path + ".json");
        content.Write(path, std::string(std::istreambuf_iterator<char>(file), {}));
    }

    // Holds the files that the asset loads in these tests read; it belongs to the fixture, so each
    // test begins with its own set.
    Testing::ContentFolder content;

    // Smallest data that yields a working hit box: an anchor key and a 1 unit cube. It is not
    // static because the anchor is the address of the fixture's handKey, which must outlive the
    // module.
    WeaponModuleTriggerDamage::Data MeleeData() {
        WeaponModuleTriggerDamage::Data data;
        data.TriggerParentConfig = &handKey;
        data.TriggerSize = {1, 1, 1};
        return data;
    }

    // Needs no anchor and so can be static. With the owner at the origin facing +z, targets around
    // 1.5 units ahead are in reach: one at z = 2.5 is hit and one at z = 5 is not.
    static WeaponModuleSphereDamage::Data SphereData() {
        WeaponModuleSphereDamage::Data data;
        data.baseRange = 1.5f;
        data.forwardOffset = 1.5f;
        return data;
    }

    // Speed sets the delay of the hit: 10 units at speed 20 take 0.5 s. The hand serves as the
    // muzzle.
    WeaponModuleRaycast::Data GunData() {
        WeaponModuleRaycast::Data data;
        data.Damage = 15;
        data.Speed = 20;
        data.TriggerParentConfig = &handKey;
        return data;
    }

    // Passes the same target to every stage, in the order given. No time passes between the
    // stages, so a window opened and closed in one call never sees a physics step.
    void Send(MainProject::WeaponPart::IWeaponModule& module, const std::vector<WeaponEvent>& stages,
              const std::optional<WeaponTargetData>& target = std::nullopt) {
        for (WeaponEvent stage : stages) {
            module.DoAttackStage(stage, target);
        }
    }

    /// A resource node of wood that needs tool level 2, with a visual that its shake punches.
    Unit MakeNode(Vector3 position) {
        // The null team makes the node neither red nor blue, so the team rule does not decide
        // whether it is hit.
        Unit node = MakeUnit("Node", position, nullptr);
        // The mining test reaches this visual as child 0 of the node, so a child added ahead of it
        // would break that lookup.
        Make("NodeVisual", node.object);
        NodeFields fields{2, CurrencyType::Wood};
        // The level and currency are set through the field visitor, just as the component is added
        // and before any step has started it.
        node.object->AddComponent<MainProject::MiningObject>().VisitFields(fields);
        return node;
    }

    // Carries the owner component, hand anchor, health and scene object. Its health is checked in
    // several tests to prove that an attack does not hit the attacker.
    Unit owner;
    // Points at an asset returned by the database. After another WriteWeapon it has to be loaded
    // again, because writing forgets loaded assets.
    const HitTestWeaponConfig* sword = nullptr;
    // The owner keeps a raw pointer to this object in activeWeapon, so replacing it must be
    // followed by setting activeWeapon again.
    std::unique_ptr<FakeWeapon> weapon;
};

// --- Melee box -------------------------------------------------------------------------------

struct WindowCase {
    // Used as the suffix of the generated test name, so it may hold only letters and digits and
    // must be unique within the suite.
    std::string name;
    std::vector<WeaponEvent> stages;
    // An ally is put on the owner's red team, other targets on the blue one.
    bool ally;
    bool ignoreTeams;
    size_t hits;
};

class MeleeWindowTest : public HitModulesTest, public ::testing::WithParamInterface<WindowCase> {};

// The module needs an attack in progress and an open damage window before its box is live. The
// target stands 0.7 units in front of the hand, where the box touches it, so the stages and the
// team rule alone decide the result.
TEST_P(MeleeWindowTest, TheBoxHitsOnlyDuringTheDamageWindowOfAnAttack) {
    const WindowCase& c = GetParam();
    WeaponModuleTriggerDamage::Data data = MeleeData();
    data.IgnoreTeams = c.ignoreTeams;
    WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);
    Unit target = MakeUnit("Target", {0, 1, 1.2f}, c.ally ? &red : &blue);
    Step(2);

    Send(melee, c.stages);
    // The box finds its targets through trigger contacts, which need physics steps while the
    // window is open.
    Step(3);

    EXPECT_EQ(target.health->requests.size(), c.hits);
    EXPECT_TRUE(owner.health->requests.empty());
}

using E = WeaponEvent;
// The third case shows that StopAttack ends the right to open a window. The fourth opens and
// closes the window before a step runs, so no contact is ever found. The last two differ only in
// IgnoreTeams and turn 0 hits on an ally into 1.
INSTANTIATE_TEST_SUITE_P(
    Stages, MeleeWindowTest,
    ::testing::Values(
        WindowCase{"OpenWithinAnAttack", {E::StartAttack, E::StartDamage}, false, false, 1},
        WindowCase{"OpenWithoutAnAttack", {E::StartDamage}, false, false, 0},
        WindowCase{
            "OpenAfterTheAttackStopped", {E::StartAttack, E::StopAttack, E::StartDamage}, false, false, 0},
        WindowCase{"ClosedBeforeTheStep", {E::StartAttack, E::StartDamage, E::StopDamage}, false, false, 0},
        WindowCase{"AllyIsSpared", {E::StartAttack, E::StartDamage}, true, false, 0},
        WindowCase{"AllyHitWhenTeamsAreIgnored", {E::StartAttack, E::StartDamage}, true, true, 1}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// The box is an object of its own parented to the hand, so it follows the hand's movement. Its
// collider exists from construction but is enabled only within a window.
TEST_F(HitModulesTest, TheHandBoxIsBuiltUnderTheAnchorAndStaysOffOutsideTheWindow) {
    WeaponModuleTriggerDamage::Data data = MeleeData();
    data.TriggerCenter = {0, 0, 0.5f};
    data.TriggerLocalAngles = {0, 90, 0};
    WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);

    ASSERT_NE(melee.HitTrigger(), nullptr);
    Engine::SceneObject& box = melee.HitTrigger()->GetObject();
    EXPECT_EQ(box.Name(), "HitTrigger");
    EXPECT_EQ(box.GetTransform().Parent(), owner.hand);
    // TriggerCenter goes into the collider's Center and not into the object's position, so the
    // object stays exactly at the anchor.
    EXPECT_THAT(box.GetTransform().LocalPosition(), Near(Vector3()));
    const auto* collider = box.GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger);
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_THAT(collider->Center, Near(Vector3(0, 0, 0.5f)));

    Send(melee, {E::StartAttack, E::StartDamage});
    EXPECT_TRUE(collider->IsEnabled());
    melee.Deactivate();
    // The second call checks that deactivating is repeatable. Deactivate also has to close a
    // window for which no StopDamage was sent.
    melee.Deactivate();
    EXPECT_FALSE(collider->IsEnabled());
}

// Describes a current target that the box may or may not reach, and whether the owner's handle to
// it is still valid when the window closes.
struct GuaranteedCase {
    std::string name;
    bool guaranteed;
    Vector3 targetPosition;
    bool staleHandle;
    size_t hits;
};

class GuaranteedHitTest : public HitModulesTest, public ::testing::WithParamInterface<GuaranteedCase> {};

// With GaranteedDamage set, the module hits the current target when the window closes, unless the
// box already hit it or the handle no longer matches the unit.
TEST_P(GuaranteedHitTest, TheCurrentTargetIsOwedOneHitAtTheWindowsEnd) {
    const GuaranteedCase& c = GetParam();
    WeaponModuleTriggerDamage::Data data = MeleeData();
    data.GaranteedDamage = c.guaranteed;
    WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);
    Unit target = MakeUnit("Target", c.targetPosition, &blue);
    owner.owner->currentTarget = target.Target();
    // The handle was stored one line earlier, so the reset leaves the owner with an outdated one.
    // Resetting before taking the handle would store a valid handle and test nothing.
    if (c.staleHandle) {
        target.unit->ResetInObjectsPool();
    }
    Step(2);

    Send(melee, {E::StartAttack, E::StartDamage});
    // These steps give the box its chance to hit before the window closes; the steps after
    // StopDamage would reveal an extra, late hit.
    Step(3);
    Send(melee, {E::StopDamage});
    Step(3);

    ASSERT_EQ(target.health->requests.size(), c.hits);
    if (c.hits > 0) {
        const HealthChangeRequest& hit = target.health->requests[0];
        EXPECT_TRUE(hit.Origin.Equals(owner.Handle()));
        EXPECT_FLOAT_EQ(hit.Value, 10.0f);
    }
}

// A target at (5, 0, 5) is about 7 units away and out of the box's reach, so a hit there can only
// be the owed one. The target at z = 1.2 is touched by the box, and the single request shows that
// the owed hit is then dropped.
INSTANTIATE_TEST_SUITE_P(
    Targets, GuaranteedHitTest,
    ::testing::Values(GuaranteedCase{"FarTargetIsHitAnyway", true, {5, 0, 5}, false, 1},
                      GuaranteedCase{"TouchedTargetIsNotHitTwice", true, {0, 1, 1.2f}, false, 1},
                      GuaranteedCase{"StaleHandleIsOwedNothing", true, {5, 0, 5}, true, 0},
                      GuaranteedCase{"WithoutTheSettingOnlyTheBoxHits", false, {5, 0, 5}, false, 0}),
    [](const ::testing::TestParamInfo<GuaranteedCase>& info) { return info.param.name; });

// The owed hit has no contact point, so its ChangePoint is made from the target's position plus
// one unit up: (5, 0, 5) gives (5, 1, 5).
TEST_F(HitModulesTest, TheOwedHitLandsOneUnitAboveTheTarget) {
    WeaponModuleTriggerDamage::Data data = MeleeData();
    data.GaranteedDamage = true;
    WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);
    Unit target = MakeUnit("Target", {5, 0, 5}, &blue);
    owner.owner->currentTarget = target.Target();

    // No step follows, so the owed hit has to be dealt inside the StopDamage call itself.
    Send(melee, {E::StartAttack, E::StartDamage, E::StopDamage});

    ASSERT_EQ(target.health->requests.size(), 1u);
    EXPECT_THAT(target.health->requests[0].ChangePoint, Near(Vector3(5, 1, 5)));
}

// Walks through the ways an owed hit is refused. StartAttack is sent once and no StopAttack
// follows, so every later window belongs to the same attack and the count staying at 1 is not
// caused by a missing attack.
TEST_F(HitModulesTest, TheOwedHitIsOwedOnceAndNotToATargetGoneBackToThePool) {
    WeaponModuleTriggerDamage::Data data = MeleeData();
    data.GaranteedDamage = true;
    data.DelayBetweenDamage = 0.5f;
    WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);
    Unit target = MakeUnit("Target", {5, 0, 5}, &blue);
    owner.owner->currentTarget = target.Target();

    Send(melee, {E::StartAttack, E::StartDamage, E::StopDamage});
    Send(melee, {E::StartDamage, E::StopDamage});  // held back by the delay
    // Outlasts the 0.5 s delay (about 0.67 s at 60 steps a second). From here on the delay can no
    // longer be what prevents a second hit.
    Step(40);
    Send(melee, {E::StopDamage});  // a window's end without its start owes nothing
    EXPECT_EQ(target.health->requests.size(), 1u);

    Send(melee, {E::StartDamage});
    // Deactivated between the start and the end of the window: the target is checked when the hit
    // falls due, not when the window opens.
    target.object->SetActive(false);
    Send(melee, {E::StopDamage});
    EXPECT_EQ(target.health->requests.size(), 1u);
}

// The module remembers one last target and not a list. Hitting b replaces a in that memory, so a
// can be hit again at once: of the five entries below, the first, third and fourth deal damage.
TEST_F(HitModulesTest, OnlyTheLastTargetHitIsProtectedForTheDelay) {
    WeaponModuleTriggerDamage::Data data = MeleeData();
    data.DelayBetweenDamage = 1;
    WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);
    Unit a = MakeUnit("A", {0, 0, 1}, &blue);
    Unit b = MakeUnit("B", {1, 0, 1}, &blue);
    int events = 0;
    // Raised once for each hit that is dealt, so the entries held back by the delay are not
    // counted.
    melee.OnDoDamage().Subscribe(this, [&events](Engine::SceneObject*, Vector3) { ++events; });
    // Raises the trigger's event as if physics had found the target. No window is opened, so the
    // real box stays off and cannot add hits of its own during the steps below.
    auto enter = [&melee](const Unit& u) {
        melee.HitTrigger()->OnTargetEnter.Raise(u.object, u.health, u.object->GetTransform().Position());
    };

    enter(a);
    enter(a);  // within the delay
    enter(b);
    enter(a);  // no longer the last target
    enter(a);  // within the delay again
    EXPECT_EQ(a.health->requests.size(), 2u);
    EXPECT_EQ(b.health->requests.size(), 1u);
    EXPECT_EQ(events, 3);

    // Outlasts the 1 s delay (about 1.08 s at 60 steps a second), after which the last target can
    // be hit again.
    Step(65);
    enter(a);
    EXPECT_EQ(a.health->requests.size(), 3u);
}

// expected is the complete force vector, including the upward part the melee module adds.
struct PushCase {
    std::string name;
    bool punchForward;
    float force;
    float deathForce;
    float targetHealth;
    Vector3 expected;
};

class MeleePushTest : public HitModulesTest, public ::testing::WithParamInterface<PushCase> {};

// The push is a level direction with 0.2 of lift, times the force. From the point (0, 0.5, 1) to
// the target (0, 0, 2) the level direction is (0, 0, 1), so force 2 gives (0, 0.4, 2). The height
// difference of -0.5 does not enter the result.
TEST_P(MeleePushTest, PushesAwayFromThePointOrAlongTheOwnerAndHarderWhenKilling) {
    const PushCase& c = GetParam();
    WeaponModuleTriggerDamage::Data data = MeleeData();
    data.PunchForward = c.punchForward;
    data.Force = c.force;
    data.DeathForce = c.deathForce;
    data.ForceMode = ForceMode::Impulse;
    // Turned away from the target on purpose of contrast: pushing away from the point gives +z and
    // pushing along the owner gives +x, so the two rules cannot be confused.
    owner.object->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);
    Unit target = MakeUnit("Target", {0, 0, 2}, &blue);
    target.health->current = c.targetHealth;

    melee.HitTrigger()->OnTargetEnter.Raise(target.object, target.health, Vector3(0, 0.5f, 1));

    ASSERT_EQ(target.health->requests.size(), 1u);
    EXPECT_THAT(target.health->requests[0].Force.Force, Near(c.expected));
    EXPECT_EQ(target.health->requests[0].Force.ForceMode, ForceMode::Impulse);
    EXPECT_THAT(target.health->requests[0].ChangePoint, Near(Vector3(0, 0.5f, 1)));
}

// A blow of 10 against 10 health counts as killing, so force 8 applies and gives (0, 1.6, 8). A
// death force of 1 is below the normal force of 2, and the larger one is kept. PunchForward with
// force 2 along +x gives (2, 0.4, 0).
INSTANTIATE_TEST_SUITE_P(
    Pushes, MeleePushTest,
    ::testing::Values(PushCase{"AwayFromThePoint", false, 2, 8, 100, {0, 0.4f, 2}},
                      PushCase{"KillingBlowUsesDeathForce", false, 2, 8, 10, {0, 1.6f, 8}},
                      PushCase{"WeakerDeathForceKeepsForce", false, 2, 1, 10, {0, 0.4f, 2}},
                      PushCase{"PunchForwardAlongTheOwner", true, 2, 8, 100, {2, 0.4f, 0}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; });

// --- Sphere hit ------------------------------------------------------------------------------

class SphereRuleTest : public HitModulesTest, public ::testing::WithParamInterface<bool> {};

// The sphere works per collider: two colliders on one unit mean two requests and two events.
// Colliders without health, such as the crate's, and the owner's own health are passed over.
TEST_P(SphereRuleTest, HitsEveryColliderWithAnotherHealthSparingAlliesUnlessFriendlyFire) {
    const bool friendlyFire = GetParam();
    WeaponModuleSphereDamage::Data data = SphereData();
    data.FriendlyFire = friendlyFire;
    WeaponModuleSphereDamage hands(*owner.owner, *weapon, data);
    Unit enemy = MakeUnit("Enemy", {0, 0, 2.5f}, &blue);
    Unit ally = MakeUnit("Ally", {1, 0, 1.5f}, &red);
    Unit bulky = MakeUnit("Bulky", {-1, 0, 1.5f}, &blue, 2);
    Unit far = MakeUnit("Far", {0, 0, 5}, &blue);
    Make("Crate").AddComponent<Engine::SphereCollider>();
    std::vector<Engine::SceneObject*> reported;
    hands.OnDoDamage().Subscribe(
        this, [&reported](Engine::SceneObject* target, Vector3) { reported.push_back(target); });
    // The colliders were just placed; the steps come before the blow, which looks for targets at
    // the moment of DoDamage.
    Step(2);

    // The window stages that drive the melee box have no effect on this module. It needs neither
    // StartAttack nor an open window, only DoDamage.
    Send(hands, {E::StartAttack, E::StartDamage, E::StopDamage});
    EXPECT_TRUE(enemy.health->requests.empty()) << "only the blow itself hits";
    Send(hands, {E::DoDamage});

    EXPECT_TRUE(owner.health->requests.empty());
    EXPECT_EQ(ally.health->requests.size(), friendlyFire ? 1u : 0u);
    EXPECT_EQ(bulky.health->requests.size(), 2u) << "one hit per collider";
    EXPECT_TRUE(far.health->requests.empty());
    ASSERT_EQ(enemy.health->requests.size(), 1u);
    const HealthChangeRequest& hit = enemy.health->requests[0];
    EXPECT_FLOAT_EQ(hit.Value, 10.0f);
    EXPECT_TRUE(hit.Origin.Equals(owner.Handle()));
    // A third of the way back toward the owner, one unit up.
    EXPECT_THAT(hit.ChangePoint, Near(Vector3(0, 1, 2.5f - 2.5f / 3)));
    EXPECT_EQ(std::count(reported.begin(), reported.end(), enemy.object), 1);
    // The enemy counts once and the bulky unit twice, which makes 3; friendly fire adds the ally
    // for 4.
    EXPECT_EQ(reported.size(), friendlyFire ? 4u : 3u);
}

INSTANTIATE_TEST_SUITE_P(FriendlyFire, SphereRuleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AlliesToo") : std::string("EnemiesOnly");
                         });

// The 20 units stand from x = 0 to x = 0.19 at z = 2, well within reach, so the limit on the
// number of colliders and not the distance leaves four of them unhurt. Which four is not fixed by
// the test.
TEST_F(HitModulesTest, TheSphereHitsAtMostSixteenColliders) {
    WeaponModuleSphereDamage hands(*owner.owner, *weapon, SphereData());
    std::vector<Unit> crowd;
    for (int i = 0; i < 20; ++i) {
        crowd.push_back(MakeUnit("Crowd" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 2}, &blue));
    }
    Step(2);

    Send(hands, {E::DoDamage});

    size_t hits = 0;
    for (const Unit& u : crowd) {
        hits += u.health->requests.size();
    }
    EXPECT_EQ(hits, 16u);
}

// The module belongs to the sword and compares it with the owner's active weapon when the blow
// falls. The enemy stands within reach, so the swapped weapon is the only thing that stops the
// hit.
TEST_F(HitModulesTest, TheSphereDoesNothingWhileAnotherWeaponIsActive) {
    WeaponModuleSphereDamage hands(*owner.owner, *weapon, SphereData());
    Unit enemy = MakeUnit("Enemy", {0, 0, 2}, &blue);
    FakeWeapon other(LoadWeapon("weapons/Axe"));
    owner.owner->activeWeapon = &other;
    Step(2);

    Send(hands, {E::DoDamage});

    EXPECT_TRUE(enemy.health->requests.empty());
}

// The sphere pushes along the owner's forward axis, whatever side the target is on: x = 0.6 and x
// = -0.6 give no sideways part. There is no lift either, unlike the melee push.
TEST_F(HitModulesTest, TheSphereKillingBlowPushesAlongTheOwnerWithDeathForce) {
    WeaponModuleSphereDamage::Data data = SphereData();
    data.Force = 1;
    data.DeathForce = 6;
    WeaponModuleSphereDamage hands(*owner.owner, *weapon, data);
    Unit strong = MakeUnit("Strong", {0.6f, 0, 2}, &blue);
    Unit weak = MakeUnit("Weak", {-0.6f, 0, 2}, &blue);
    // Less than the blow of 10, so this unit dies and takes force 6, while the other one takes
    // force 1.
    weak.health->current = 5;
    Step(2);

    Send(hands, {E::DoDamage});

    ASSERT_EQ(strong.health->requests.size(), 1u);
    ASSERT_EQ(weak.health->requests.size(), 1u);
    EXPECT_THAT(strong.health->requests[0].Force.Force, Near(Vector3(0, 0, 1)));
    EXPECT_THAT(weak.health->requests[0].Force.Force, Near(Vector3(0, 0, 6)));
}

// sparks counts the weapon's own HitParticle and blood the effect the target brings along, because
// each follows a different rule.
struct EffectCase {
    std::string name;
    bool showsEffects;
    float targetHealth;
    int sparks;
    int blood;
};

class HitEffectTest : public HitModulesTest, public ::testing::WithParamInterface<EffectCase> {};

// The weapon's effect depends only on showEffects, so it appears even on a dead target. The
// target's effect depends only on its health, so it appears even when effects are hidden. The
// damage request is made in every case.
TEST_P(HitEffectTest, TheTargetsOwnEffectNeedsALiveTargetAndTheWeaponsNeedsATargetThatShowsEffects) {
    const EffectCase& c = GetParam();
    WeaponModuleSphereDamage::Data data = SphereData();
    data.HitParticle = Engine::AssetDatabase::Load<Engine::Template>("effects/hits/HitSpark");
    WeaponModuleSphereDamage hands(*owner.owner, *weapon, data);
    Unit target = MakeUnit("Target", {0, 0, 2}, &blue);
    target.health->showEffects = c.showsEffects;
    target.health->current = c.targetHealth;
    target.health->customParticles = Engine::AssetDatabase::Load<Engine::Template>("effects/hits/BloodHit");
    // A template that failed to load would let the cases expecting no effect pass for the wrong
    // reason.
    ASSERT_NE(data.HitParticle, nullptr);
    ASSERT_NE(target.health->customParticles, nullptr);
    Step(2);

    Send(hands, {E::DoDamage});

    // Searches for the effect name inside the object's name instead of comparing the whole, so an
    // instance with an extended name still counts. Particle systems on differently named children
    // are left out.
    auto shown = [](const std::string& effect) {
        int count = 0;
        for (const Engine::ParticleSystem* system : Engine::Find::ObjectsOfType<Engine::ParticleSystem>()) {
            count += system->GetObject().Name().find(effect) != std::string::npos ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(shown("HitSpark"), c.sparks);
    EXPECT_EQ(shown("BloodHit"), c.blood);
    EXPECT_EQ(target.health->requests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Targets, HitEffectTest,
                         ::testing::Values(EffectCase{"LiveTargetShowingEffects", true, 100, 1, 1},
                                           EffectCase{"TargetHidingEffects", false, 100, 0, 1},
                                           EffectCase{"DeadTarget", true, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return info.param.name; });

// --- Resource nodes ------------------------------------------------------------------------------

struct MiningCase {
    // Combines the tool's settings and the player's level with the expected hit. requests and
    // damage are separate because a hit of 0 is still a request.
    std::string name;
    bool sphere;  // else the melee box
    bool useOnMining;
    std::vector<CurrencyType> mines;
    int ownedLevel;  // -1: the player does not own the tool
    size_t requests;
    float damage;
    bool shakes;
};

class MiningRuleTest : public HitModulesTest, public ::testing::WithParamInterface<MiningCase> {};

// Damage needs a tool that lists the node's currency and has at least level 2. The node shakes
// when the currency fits but the level is too low, telling that case apart from a tool that cannot
// mine it at all.
TEST_P(MiningRuleTest, ANodeTakesDamageOnlyFromAToolThatMinesItAtItsLevel) {
    const MiningCase& c = GetParam();
    std::string sources;
    for (CurrencyType currency : c.mines) {
        // Builds the inside of a JSON array from the enum's numbers, with a separator before every
        // entry but the first. No currencies give an empty array.
        sources += (sources.empty() ? "" : ", ") + std::to_string(static_cast<int>(currency));
    }
    WriteWeapon("weapons/Pickaxe", std::string(R"(, "UseOnMining": )") + (c.useOnMining ? "true" : "false") +
                                       R"(, "MinedInfo": {"MinedSources": [)" + sources + "]}");
    // The write above dropped the loaded assets, so the config is loaded again. The weapon built
    // on the old config is replaced, and the owner is pointed at the new one because its former
    // pointer is no longer valid.
    sword = LoadWeapon("weapons/Pickaxe");
    weapon = std::make_unique<FakeWeapon>(sword);
    owner.owner->activeWeapon = weapon.get();
    MainProject::UserInventoryController& inventory = *InGameContext::Current->InventoryController();
    // Relies on a newly added weapon starting at level 0: two raises then reach the required 2 and
    // one raise falls short. With -1 the weapon never enters the inventory.
    if (c.ownedLevel >= 0) {
        inventory.AddWeapon(sword);
        for (int i = 0; i < c.ownedLevel; ++i) {
            inventory.IncreaseLevelWeapon(sword);
        }
    }
    Unit node = MakeNode({0, 0, 2});
    Engine::Transform& visual = node.object->GetTransform().GetChild(0);
    int events = 0;
    auto count = [&events](Engine::SceneObject*, Vector3) { ++events; };
    Step(2);
    node.health->requests.clear();  // the node heals itself fully when it starts

    if (c.sphere) {
        WeaponModuleSphereDamage hands(*owner.owner, *weapon, SphereData());
        hands.OnDoDamage().Subscribe(this, count);
        Send(hands, {E::DoDamage});
    } else {
        WeaponModuleTriggerDamage melee(*owner.owner, *weapon, MeleeData());
        melee.OnDoDamage().Subscribe(this, count);
        melee.HitTrigger()->OnTargetEnter.Raise(node.object, node.health, Vector3(0, 1, 1.5f));
    }
    // The shake runs over time, so the scale of the visual only departs from one once steps have
    // passed.
    Step(3);

    ASSERT_EQ(node.health->requests.size(), c.requests);
    EXPECT_EQ(events, static_cast<int>(c.requests)) << "a hit of 0 still counts as a hit";
    if (c.requests > 0) {
        EXPECT_FLOAT_EQ(node.health->requests[0].Value, c.damage);
    }
    // An exact comparison is right here: a visual that was never punched keeps its scale of one
    // untouched.
    EXPECT_EQ(!(visual.LocalScale() == Vector3::One()), c.shakes);
}

using C = CurrencyType;
// UseOnMining matters to the sphere alone: without it the node gets no request at all. The melee
// box ignores it and sends a request of 0 when the tool does not qualify. Level 2 meets the
// required 2 and deals 10; level 1, or no ownership, deals 0 and shakes the node.
INSTANTIATE_TEST_SUITE_P(
    Tools, MiningRuleTest,
    ::testing::Values(MiningCase{"SphereToolBelowTheLevel", true, true, {C::Wood}, -1, 1, 0, true},
                      MiningCase{"SphereToolAtTheLevel", true, true, {C::Metal, C::Wood}, 2, 1, 10, false},
                      MiningCase{"SphereToolOfAnotherCurrency", true, true, {C::Metal}, 2, 1, 0, false},
                      MiningCase{"SphereWeaponThatIsNoTool", true, false, {C::Wood}, 2, 0, 0, false},
                      MiningCase{"MeleeWeaponThatIsNoTool", false, false, {}, -1, 1, 0, false},
                      MiningCase{"MeleeToolOneLevelShort", false, false, {C::Wood}, 1, 1, 0, true}),
    [](const ::testing::TestParamInfo<MiningCase>& info) { return info.param.name; });

// --- Camera shake ------------------------------------------------------------------------------

enum class Kind { Melee, Sphere, Gun };

// player decides whether the owner is made the player; withShake decides whether the module gets a
// shake config or null.
struct ShakeCase {
    std::string name;
    Kind kind;
    bool player;
    bool targetShowsEffects;
    bool withShake;
    int shakes;
};

class ShakeTest : public HitModulesTest, public ::testing::WithParamInterface<ShakeCase> {};

// Melee and sphere ask for a shake only when the player is the attacker, and the sphere also needs
// a target that shows effects. The gun looks at neither and needs only a shake config.
TEST_P(ShakeTest, MeleeAndSphereShakeForThePlayerAloneAndEveryGunShotShakes) {
    const ShakeCase& c = GetParam();
    if (c.player) {
        MakePlayer(owner);
    }
    Unit target = MakeUnit("Target", {0, 1, 2}, &blue);
    target.health->showEffects = c.targetShowsEffects;
    const MainProject::OffsetShakeConfig* shake = c.withShake ? &untimedShake : nullptr;
    Step(2);

    if (c.kind == Kind::Melee) {
        WeaponModuleTriggerDamage::Data data = MeleeData();
        data.ShakeConfig = shake;
        WeaponModuleTriggerDamage melee(*owner.owner, *weapon, data);
        melee.HitTrigger()->OnTargetEnter.Raise(target.object, target.health, Vector3(0, 1, 1.5f));
    } else if (c.kind == Kind::Sphere) {
        WeaponModuleSphereDamage::Data data = SphereData();
        data.ShakeConfig = shake;
        WeaponModuleSphereDamage hands(*owner.owner, *weapon, data);
        Send(hands, {E::DoDamage});
    } else {
        WeaponModuleRaycast::Data data = GunData();
        data.ShakeConfig = shake;
        WeaponModuleRaycast gun(*owner.owner, *weapon, data);
        // The count is read with no step in between, so the gun has to ask for its shake when it
        // fires and not when the ray lands.
        Send(gun, {E::DoDamage}, target.Target());
    }

    EXPECT_EQ(ShakesAsked(), c.shakes);
}

// OtherGun has neither a player nor a target showing effects and still shakes once, which sets the
// gun apart from the other two modules. GunWithoutShake checks that a null config is accepted.
INSTANTIATE_TEST_SUITE_P(Shooters, ShakeTest,
                         ::testing::Values(ShakeCase{"PlayerMelee", Kind::Melee, true, true, true, 1},
                                           ShakeCase{"OtherMelee", Kind::Melee, false, true, true, 0},
                                           ShakeCase{"PlayerSphere", Kind::Sphere, true, true, true, 1},
                                           ShakeCase{"OtherSphere", Kind::Sphere, false, true, true, 0},
                                           ShakeCase{"PlayerSphereOnTargetWithoutEffects", Kind::Sphere, true,
                                                     false, true, 0},
                                           ShakeCase{"PlayerGun", Kind::Gun, true, true, true, 1},
                                           ShakeCase{"OtherGun", Kind::Gun, false, false, true, 1},
                                           ShakeCase{"GunWithoutShake", Kind::Gun, true, true, false, 0}),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) { return info.param.name; });

// --- Gun ray -----------------------------------------------------------------------------------

enum class During { Nothing, MoveTarget, RecycleTarget, DeactivateShooter };

// during is the event that happens in mid-flight; the two counts tell where the ray went
// afterwards.
struct RayCase {
    std::string name;
    During during;
    size_t targetHits;
    size_t blockerHits;
};

class GunRayTest : public HitModulesTest, public ::testing::WithParamInterface<RayCase> {};

// The shot is delayed by distance over speed, and the ray is cast at the end of that time. It
// passes through what it hits, so the blocker and the target behind it are both struck.
TEST_P(GunRayTest, TheRayStrikesAfterTheFlightTimeAlongTheLineToWhereTheTargetIsThen) {
    const RayCase& c = GetParam();
    WeaponModuleRaycast::Data data = GunData();
    data.Force = 0.5f;
    data.ForceMode = ForceMode::VelocityChange;
    WeaponModuleRaycast gun(*owner.owner, *weapon, data);
    // The muzzle is at (0, 1, 0.5): the target is 10 units away, 0.5 s of flight at speed 20.
    Unit target = MakeUnit("Target", {0, 1, 10.5f}, &blue);
    Unit blocker = MakeUnit("Blocker", {0, 1, 5}, &red);
    Step(2);

    Send(gun, {E::DoDamage}, target.Target());
    // Lets the flight begin, so the change below happens between the shot and its landing.
    Step(2);
    switch (c.during) {
        case During::Nothing:
            break;
        case During::MoveTarget:
            // The line from the muzzle to (3, 1, 10.5) has moved to x = 1.35 at the blocker's z =
            // 5, which is wide enough to miss it. A ray along the original line would strike the
            // blocker.
            target.object->GetTransform().SetPosition({3, 1, 10.5f});
            break;
        case During::RecycleTarget:
            target.object->SetActive(false);
            break;
        case During::DeactivateShooter:
            owner.object->SetActive(false);
            break;
    }
    // Together with the 2 steps above this makes 26, which must stay below 0.5 s, and the 6 below
    // make 32, which must pass it. At 60 steps a second these are 0.43 s and 0.53 s; changing the
    // distance, the speed or the step length means choosing new counts.
    Step(24);
    EXPECT_TRUE(target.health->requests.empty()) << "nothing lands before the flight time";
    EXPECT_TRUE(blocker.health->requests.empty());
    Step(6);

    EXPECT_TRUE(owner.health->requests.empty());
    EXPECT_EQ(blocker.health->requests.size(), c.blockerHits) << "no team test on the ray";
    ASSERT_EQ(target.health->requests.size(), c.targetHits);
    if (c.targetHits > 0) {
        const HealthChangeRequest& hit = target.health->requests[0];
        EXPECT_FLOAT_EQ(hit.Value, 15.0f);
        EXPECT_TRUE(hit.Origin.Equals(owner.Handle()));
        // The offset is not normalised: the still target gives (0, 0, 10) and a push of (0, 0, 5),
        // the moved one (3, 0, 10) and a push of (1.5, 0, 5).
        const Vector3 aim = target.object->GetTransform().Position() - owner.hand->Position();
        EXPECT_THAT(hit.Force.Force, Near(aim * 0.5f)) << "the push grows with the distance";
        EXPECT_EQ(hit.Force.ForceMode, ForceMode::VelocityChange);
    }
}

// A recycled target is not hit, yet the ray is still cast and strikes the blocker. A deactivated
// shooter cancels the cast, so neither is hit.
INSTANTIATE_TEST_SUITE_P(Flights, GunRayTest,
                         ::testing::Values(RayCase{"StillTarget", During::Nothing, 1, 1},
                                           RayCase{"MovedTarget", During::MoveTarget, 1, 0},
                                           RayCase{"RecycledTarget", During::RecycleTarget, 0, 1},
                                           RayCase{"ShooterGoneBeforeTheHit", During::DeactivateShooter, 0,
                                                   0}),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

// The effect is parented to the hand while it plays, then deactivated and taken off the hand
// without being destroyed, so it can be used again.
TEST_F(HitModulesTest, TheBulletEffectFliesFromTheMuzzleAndGoesBackOncePlayed) {
    WeaponModuleRaycast::Data data = GunData();
    data.BulletParticle = Engine::AssetDatabase::Load<Engine::Template>("effects/hits/GunBullet");
    ASSERT_NE(data.BulletParticle, nullptr);
    data.MuzzleFlashPOffset = {0, 0, 0.3f};
    WeaponModuleRaycast gun(*owner.owner, *weapon, data);

    Send(gun, {E::DoDamage});  // no target: the bullet still shows

    ASSERT_EQ(owner.hand->ChildCount(), 1);
    // A Ref can be tested for whether its object still exists, which the check after the steps
    // needs; a plain reference could not tell.
    const Engine::Ref<Engine::SceneObject> bullet(&owner.hand->GetChild(0).GetObject());
    EXPECT_TRUE(bullet->IsActiveInHierarchy());
    EXPECT_THAT(bullet->GetTransform().LocalPosition(), Near(Vector3(0, 0, 0.3f)));
    EXPECT_THAT(bullet->GetTransform().Forward(), Near(Vector3::Forward()));

    Step(90);
    ASSERT_TRUE(bullet);
    EXPECT_FALSE(bullet->IsActiveSelf());
    EXPECT_EQ(owner.hand->ChildCount(), 0);
}

// --- Anchors -------------------------------------------------------------------------------------

TEST_F(HitModulesTest, AMissingAnchorIsReportedOnceWithTheWeaponsName) {
    // The three modules are built without an anchor, and each reports this once, in its
    // constructor. The expected list is exact and in order of construction, so a repeated message
    // or a swapped construction would fail.
    WeaponModuleTriggerDamage::Data melee = MeleeData();
    melee.TriggerParentConfig = nullptr;
    WeaponModuleRaycast::Data gun = GunData();
    gun.TriggerParentConfig = nullptr;
    WeaponModuleProjectilesSpawner::Data launcher;

    WeaponModuleTriggerDamage inert(*owner.owner, *weapon, melee);
    WeaponModuleRaycast raycast(*owner.owner, *weapon, gun);
    WeaponModuleProjectilesSpawner spawner(*owner.owner, *weapon, launcher);

    EXPECT_THAT(Errors(), ::testing::ElementsAre("Did'nt able to set hit trigger on weapon = Sword",
                                                 "Didn't find spawn anchor for weapon = Sword",
                                                 "Didn't find spawn anchor for weapon = Sword"));
    EXPECT_EQ(inert.HitTrigger(), nullptr);
    Unit target = MakeUnit("Target", {0, 1, 1.2f}, &blue);
    owner.owner->currentTarget = target.Target();
    // With no trigger built, the whole attack cycle and Deactivate have to pass without touching
    // the null trigger. The target stands where a working box would hit it.
    Send(inert, {E::StartAttack, E::StartDamage, E::StopDamage, E::StopAttack});
    inert.Deactivate();
    EXPECT_TRUE(target.health->requests.empty());
}

// --- Projectile launch ------------------------------------------------------------------------

TEST_F(HitModulesTest, TheLauncherAimsAtTheTargetOrTwoUnitsAheadWithoutOne) {
    // A local config is enough, since it outlives the launcher that is given its address.
    ProjectileBulletConfig bullet;
    bullet.BulletTemplate.asset =
        Engine::AssetDatabase::Load<Engine::Template>("weapons/projectiles/BulletProjectile");
    WeaponModuleProjectilesSpawner::Data data;
    data.ProjectileConfig = &bullet;
    data.SpawnTransformId = &handKey;
    data.ProjectileSpawnOffset = {0, 0, 0.5f};
    owner.object->GetTransform().SetPosition({0, 50, 0});  // nothing around for the bullets to hit
    WeaponModuleProjectilesSpawner launcher(*owner.owner, *weapon, data);
    Unit target = MakeUnit("Target", {4, 50, 3}, &blue);

    Send(launcher, {E::DoDamage}, target.Target());
    EXPECT_THAT(launcher.DestinationPosition(), Near(Vector3(4, 50, 3)));
    Send(launcher, {E::DoDamage});
    // Without a target the destination is the owner's position plus two units forward: (0, 50, 0)
    // facing +z gives (0, 50, 2).
    EXPECT_THAT(launcher.DestinationPosition(), Near(Vector3(0, 50, 2)));

    // No step has run, so both bullets still exist and can be found in the scene.
    const std::vector<ProjectileBullet*> flying = Engine::Find::ObjectsOfType<ProjectileBullet>();
    ASSERT_EQ(flying.size(), 2u);
    for (const ProjectileBullet* projectile : flying) {
        // The hand sits at (0, 51, 0.5) once the owner is raised to y = 50, and the offset adds
        // 0.5 forward. Both shots start there; the target changes only the destination.
        EXPECT_THAT(projectile->SpawnPosition, Near(Vector3(0, 51, 1)));
    }
    EXPECT_TRUE(Errors().empty());
}

// --- Damage zone -------------------------------------------------------------------------------

TEST_F(HitModulesTest, TheDamageZoneHurtsEachEnteringColliderInNobodysName) {
    // The zone lies 10 units from the owner, so only the visitor enters it. It works without any
    // weapon or attack stage.
    Engine::SceneObject& zone = Make("Zone");
    zone.GetTransform().SetPosition({10, 0, 0});
    auto& box = zone.AddComponent<Engine::BoxCollider>();
    box.IsTrigger = true;
    box.Size = {3, 3, 3};
    zone.AddComponent<TriggerDamageZone>().SetDamage(7);
    Unit visitor = MakeUnit("Visitor", {10, 0, 0}, &blue, 2);
    Step(3);

    // The visitor has two colliders and each one entering counts by itself, so 7 damage is dealt
    // twice.
    ASSERT_EQ(visitor.health->requests.size(), 2u);
    for (const HealthChangeRequest& hit : visitor.health->requests) {
        EXPECT_FLOAT_EQ(hit.Value, 7.0f);
        // No unit stands behind this damage, so the handle of the origin is null; code that reads
        // Origin has to accept that.
        EXPECT_TRUE(hit.Origin.IsNull());
        EXPECT_THAT(hit.ChangePoint, Near(Vector3(10, 0, 0)));
    }
}

}  // namespace
