/*
 * Limb loss is driven here through the health path: a unit is built from JSON, brought to life,
 * hit, and then judged by its list of crashed parts and the scale of its limb objects. The unit
 * template is rewritten on each build, so a test picks its own limb table and hit counts. A lost
 * limb shows as a local scale of zero and a whole one as a scale of one. The last test also
 * follows the loose limb spawned in place of the lost one, from launch to its return to the pool.
 * The in-game context is installed before a unit is built and dropped before the base world is
 * torn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/health/HealthChangeRequest.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/limbs/CrashablePartsControllerUnit.h"
#include "units/limbs/DetachedPart.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::UnitPart::CrashablePartsControllerBase;
using MainProject::UnitPart::CrashablePartsControllerUnit;
using MainProject::UnitPart::CrashablePartType;
using MainProject::UnitPart::DetachedPart;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::UnitHealth;

class CrashablePartsControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The collider and rigidbody fields name id 1, the root's own id, so the part refers to
        // components on its own object. Gravity is off and the force coefficient is 2, which lets
        // the flight test expect a velocity of exactly twice the direction.
        content.Write("templates/LooseLimb", R"({"type": "Template", "root": {"name": "LooseLimb", "id": 1,
            "components": [{"type": "Rigidbody", "UseGravity": false}, {"type": "SphereCollider", "Radius": 0.1},
            {"type": "DetachedPart", "lifeTime": 0.5, "selfCollider": 1, "selfRigidbody": 1, "forceMode": 2,
             "forceCoefficient": 2, "yCoefficient": 0}]}})");
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    void TearDown() override {
        // Teardown runs in the reverse order of set-up: the context goes first, while the world
        // beneath it still stands.
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A unit of 1000 health with the given limb table and hit counts (JSON fields).
    SceneObject& Unit(const std::string& fields, int limbs) {
        // Limb i is named "Limb" plus i and gets id 10 + i, so a table row with "Target": 11
        // points at Limb1. The limb table and the limb count must therefore agree: targets 10 to
        // 12 need three limbs.
        std::string children;
        for (int i = 0; i < limbs; ++i) {
            children += std::string(i > 0 ? "," : "") + R"({"name": "Limb)" + std::to_string(i) +
                        R"(", "id": )" + std::to_string(10 + i) + R"(, "position": [0, 1, 0]})";
        }
        content.Write("templates/Unit", R"({"type": "Template", "root": {"name": "Unit", "components": [
            {"type": "UnitHealth", "defaultMaxHealth": 1000, "protectDeath": false},
            {"type": "CrashablePartsControllerUnit", )" +
                                            fields + R"(}], "children": [)" + children + "]}}");
        SceneObject& unit =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Unit"));
        // The life starts with an empty origin proxy, and it has to start before the first hit,
        // since only hits that leave a living unit alive can cost a limb.
        HealthExtensions::DoResurrect(Health(unit), InGameObjectIdProxy());
        return unit;
    }

    static UnitHealth* Health(SceneObject& unit) { return unit.GetComponent<UnitHealth>(); }
    static CrashablePartsControllerUnit& Limbs(SceneObject& unit) {
        return *unit.GetComponent<CrashablePartsControllerUnit>();
    }
    // The lookup is by the names given in Unit(), so a limb index beyond the count passed there
    // has no object to find.
    static Vector3 ScaleOf(SceneObject& unit, int limb) {
        return unit.GetTransform().Find("Limb" + std::to_string(limb))->LocalScale();
    }

    Testing::ContentFolder content;
};

TEST_F(CrashablePartsControllerTest, LimbsGoOnlyAfterTheirCountOfHitsAndOnlyOnHitsThatLeaveTheUnitAlive) {
    // A chance of 100 makes every eligible hit take a limb, so the counts are exact even though
    // the limb itself is picked at random. Hits 1 and 2 use up the first count of 2 and hit 3
    // crashes; hits 4 to 6 use up the count of 3 and hit 7 crashes.
    SceneObject& unit = Unit(R"("firstHitsBetweenCrashed": 2, "hitsBetweenCrashed": 3, "infos": [
        {"PartType": 0, "ChanceToCrash": 100, "Target": 10},
        {"PartType": 3, "ChanceToCrash": 100, "Target": 11},
        {"PartType": 6, "ChanceToCrash": 100, "Target": 12}])",
                             3);
    std::vector<size_t> crashedAfterHit;
    for (int hit = 1; hit <= 8; ++hit) {
        HealthExtensions::DoDamage(Health(unit), 1, InGameObjectIdProxy());
        crashedAfterHit.push_back(Limbs(unit).GetCrashedParts().size());
    }
    // The third hit is the first that may crash; after a crash the next three cannot.
    EXPECT_EQ(crashedAfterHit, (std::vector<size_t>{0, 0, 1, 1, 1, 1, 2, 2}));

    struct Case {
        const char* name;
        float damage;  // negative heals
        bool protect;
        bool crashes;
    };
    const Case cases[] = {
        {"a hit that leaves it alive", 1, false, true},
        {"a killing hit", 5000, false, false},
        {"a protected hit that takes nothing", 5000, true, false},
        {"a heal", -1, false, false},
    };
    for (const Case& c : cases) {
        // The hit counts are left out of this table, and the first hit may then already crash a
        // limb, as the first case expects. Each case builds a new unit so that no earlier loss or
        // damage carries over.
        SceneObject& fresh = Unit(R"("infos": [{"PartType": 0, "ChanceToCrash": 100, "Target": 10}])", 1);
        // Protection is set after the unit comes to life and before the hit; the same 5000 damage
        // kills without it and takes nothing with it.
        Health(fresh)->SetPlotProtection(c.protect);
        if (c.damage < 0) {
            HealthExtensions::DoHeal(Health(fresh), -c.damage, InGameObjectIdProxy());
        } else {
            HealthExtensions::DoDamage(Health(fresh), c.damage, InGameObjectIdProxy());
        }
        EXPECT_EQ(Limbs(fresh).GetCrashedParts().size(), c.crashes ? 1u : 0u) << c.name;
        // The list and the scale are checked together, because a limb could be recorded as lost
        // and still be drawn, or the other way round.
        EXPECT_EQ(ScaleOf(fresh, 0), c.crashes ? Vector3::Zero() : Vector3::One()) << c.name;
    }
}

TEST_F(CrashablePartsControllerTest, OfTwoLimbsOfOneTypeTheFirstInTheTableShrinksWhicheverIsPicked) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Twelve seeds vary which of the two equal rows the random pick lands on. The loss is then
        // carried out by part type, so the first row of that type shrinks either way and the list
        // holds one Head, not two.
        Engine::Random::SetSeed(seed);
        SceneObject& unit = Unit(R"("infos": [{"PartType": 0, "ChanceToCrash": 100, "Target": 10},
            {"PartType": 0, "ChanceToCrash": 100, "Target": 11}])",
                                 2);
        HealthExtensions::DoDamage(Health(unit), 1, InGameObjectIdProxy());
        EXPECT_EQ(ScaleOf(unit, 0), Vector3::Zero()) << seed;
        EXPECT_EQ(ScaleOf(unit, 1), Vector3::One()) << seed;
        EXPECT_EQ(Limbs(unit).GetCrashedParts(), (std::vector<CrashablePartType>{CrashablePartType::Head}));
        SceneObject::Destroy(unit);
    }
}

TEST_F(CrashablePartsControllerTest, ALimbTakesItsDependentsChanceAndANewLifeRestoresThemAll) {
    // The dependent numbers are row indexes: 1 is the second row, the arm. Index 7 lies beyond the
    // three rows and must be passed over without an error, which the check at the end of the test
    // covers.
    SceneObject& unit = Unit(R"("infos": [
        {"PartType": 1, "ChanceToCrash": 100, "Target": 10, "DependendPartsIds": [1, 7]},
        {"PartType": 3, "ChanceToCrash": 100, "Target": 11},
        {"PartType": 0, "CrashedByDefault": true, "Target": 12}])",
                             3);
    EXPECT_EQ(ScaleOf(unit, 2), Vector3::Zero()) << "crashed by default";
    Limbs(unit).DeactivatePart(CrashablePartType::LeftShoulder);
    EXPECT_FALSE(Limbs(unit).Infos()[1].Active);
    // The head was lost first, yet it comes last: the list follows the order of the table, not the
    // order of loss.
    EXPECT_EQ(Limbs(unit).GetCrashedParts(),
              (std::vector<CrashablePartType>{CrashablePartType::LeftShoulder, CrashablePartType::Head}));

    // Switching the object off and on starts a new life. Limb 0 regains its size and the arm may
    // crash again, while the part marked as crashed by default is put back to zero.
    unit.SetActive(false);
    unit.SetActive(true);  // a new pool life
    EXPECT_EQ(ScaleOf(unit, 0), Vector3::One());
    EXPECT_TRUE(Limbs(unit).Infos()[1].Active);
    EXPECT_EQ(ScaleOf(unit, 2), Vector3::Zero());

    SceneObject::Destroy(unit);
    using Parts = std::vector<CrashablePartType>;
    // If the shoulder goes first, the arm loses its chance and the list stays at two. If the arm
    // goes first, the shoulder can still follow, which gives all three.
    const Parts shoulderFirst{CrashablePartType::LeftShoulder, CrashablePartType::Head};
    const Parts armFirst{CrashablePartType::LeftShoulder, CrashablePartType::LeftArm,
                         CrashablePartType::Head};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::SetSeed(seed);
        SceneObject& fresh = Unit(R"("infos": [
            {"PartType": 1, "ChanceToCrash": 100, "Target": 10, "DependendPartsIds": [1]},
            {"PartType": 3, "ChanceToCrash": 100, "Target": 11},
            {"PartType": 0, "CrashedByDefault": true, "Target": 12}])",
                                  3);
        HealthExtensions::DoDamage(Health(fresh), 1, InGameObjectIdProxy());
        const bool shoulderWentFirst = Limbs(fresh).Infos()[0].Crashed;
        // Ten more hits are far more than the two remaining picks could need, so the list has
        // reached its final state before it is compared.
        for (int hit = 0; hit < 10; ++hit) {
            HealthExtensions::DoDamage(Health(fresh), 1, InGameObjectIdProxy());
        }
        EXPECT_EQ(Limbs(fresh).GetCrashedParts(), shoulderWentFirst ? shoulderFirst : armFirst)
            << "an arm whose shoulder went can no longer go; seed " << seed;
        SceneObject::Destroy(fresh);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CrashablePartsControllerTest, ALooseLimbFliesAwayFromTheHitLiesItsTimeAndGoesBackOnce) {
    struct Case {
        const char* name;
        bool withOrigin;  // a shooter facing +x
        Vector3 hitPoint;
        Vector3 expected;  // the loose limb's velocity: twice the direction
    };
    const Case cases[] = {
        {"along the origin's forward axis", true, {0, 1, -1}, {2, 0, 0}},
        {"no origin: away from the hit point", false, {0, 1, -1}, {0, 0, 2}},
        {"no origin and no point: straight up", false, {}, {0, 2, 0}},
    };
    Testing::FakeUnit& shooter = Make("Shooter").AddComponent<Testing::FakeUnit>();
    // A quarter turn about the up axis carries forward from +z to +x, which is why the first case
    // expects {2, 0, 0} whatever the hit point.
    shooter.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    for (const Case& c : cases) {
        SceneObject& unit = Unit(R"("infos": [{"PartType": 0, "ChanceToCrash": 100, "Target": 10,
            "Detachable": "templates/LooseLimb"}])",
                                 1);
        const Engine::Collider& unitShape = unit.AddComponent<Engine::SphereCollider>();
        const InGameObjectIdProxy origin =
            c.withOrigin ? shooter.CurrentObjectProxy() : InGameObjectIdProxy();
        // The limb sits at (0, 1, 0) and the hit point at (0, 1, -1), so away from the hit is (0,
        // 0, 1), doubled to (0, 0, 2). A default hit point counts as none and sends the limb
        // straight up.
        HealthExtensions::DoDamage(Health(unit), 1, origin, std::nullopt, c.hitPoint);
        const auto looseLimbs = Engine::Find::ObjectsOfType<DetachedPart>(false);
        // One loose limb is expected in each case, so a limb that an earlier case sent back to the
        // pool must not add to the count.
        ASSERT_EQ(looseLimbs.size(), 1u) << c.name;
        SceneObject& loose = looseLimbs[0]->GetObject();
        EXPECT_EQ(loose.GetTransform().Position(), Vector3(0, 1, 0)) << c.name;
        EXPECT_EQ(loose.GetComponent<Engine::Rigidbody>()->Velocity(), c.expected) << c.name;
        const Engine::Collider& looseShape = *loose.GetComponent<Engine::Collider>();
        EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(looseShape, unitShape)) << c.name;

        // The frames add up to 24, 84 and 96, at sixty a second. The limb outlives its lifeTime of
        // 0.5 s because it sinks for a while before it goes back, somewhere between 1.4 and 1.6 s.
        Step(24);  // 0.4 s: out of the body, it may hit it again
        EXPECT_FALSE(Engine::Physics::GetIgnoreCollision(looseShape, unitShape)) << c.name;
        Step(60);  // 1.4 s: still sinking
        EXPECT_TRUE(loose.IsActiveSelf()) << c.name;
        Step(12);  // 1.6 s: back in the pool
        EXPECT_FALSE(loose.IsActiveSelf()) << c.name;
        // Another second after the return gives a second return time to happen; it would show up
        // in the error list checked at the end.
        Step(60);
        SceneObject::Destroy(unit);
        Step();
    }
    EXPECT_TRUE(Errors().empty()) << "a loose limb goes back to the pool once";
}

}  // namespace
