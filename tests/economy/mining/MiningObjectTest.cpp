/*
 * Exercises a resource node through its life: it pays items for damage, swaps its look as health
 * falls, dies, and then either returns or goes for good. The tests build a node whose fields are
 * set while its object is inactive, step a frame, strike it through its health and read the
 * outcome. The direct effects of a blow show at once, whereas currency is read only after enough
 * frames for the payments to land. Two parameter tables cover the branches of paying and of dying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/mining/MiningObjectsController.h"
#include "economy/mining/NodeTestWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace MiningTesting {
namespace {

using Engine::Vector3;
using MainProject::CurrencyType;
using MainProject::MiningObject;

/// Seconds after a hit by which every payment of its items has landed (at most 1.15 × 0.5 s).
constexpr float PAYMENT_WAIT = 0.6f;

class MiningObjectTest : public NodeTestWorld {
protected:
    // The node's own currency is fixed to Metal, and `rule` becomes its only reward rule. The
    // lambda holds a copy of the rule and runs before the node wakes.
    TestNode& MakeRock(float maxHealth, MiningObject::MineItemOptions rule) {
        return MakeNode<TestNode>("Rock", maxHealth, [rule](TestNode& node) {
            node.currencyType = CurrencyType::Metal;
            node.mineItems = {rule};
        });
    }

    // A node lets units through by turning its collider into a trigger, so the collider itself
    // stays in place. The pointer is not checked: the node must have a collider, which `MakeNode`
    // adds.
    static bool IsSolid(const MiningObject& node) {
        return !node.GetObject().GetComponent<Engine::Collider>()->IsTrigger;
    }
};

// --- Rewards -------------------------------------------------------------------------------------

struct RewardCase {
    std::string name;
    MainProject::ItemCountRange count;
    bool byPlayer;
    bool byAnyone;                      // false: a change without an origin
    std::vector<int> paidAfterEachHit;  // Metal after each hit of 25, cumulative
    float carried;                      // damage toward the next batch at the end
};

class MiningRewardTest : public MiningObjectTest, public ::testing::WithParamInterface<RewardCase> {};

// Traced for one item per 10 damage: the first hit of 25 pays one batch and leaves 15, the second
// makes 40, pays one batch and leaves 30. A hit never pays two batches, even when the stored
// damage would cover them.
TEST_P(MiningRewardTest, EachHitPaysAtMostOneBatchPerRuleAndCarriesTheRest) {
    const RewardCase& c = GetParam();
    // Set before the first hit, because who struck decides whether the damage counts toward a
    // batch at all.
    striker->player = c.byPlayer;
    TestNode& rock = MakeRock(1000, {CurrencyType::Metal, 10, c.count});
    Step();

    for (size_t i = 0; i < c.paidAfterEachHit.size(); ++i) {
        Hit(rock, 25, c.byAnyone);
        // 0.6 s comes to 37 frames, so the payment of this hit has landed before the next one and
        // the totals can be compared hit by hit.
        Step(Frames(PAYMENT_WAIT));
        EXPECT_EQ(Currency(CurrencyType::Metal), c.paidAfterEachHit[i]) << "after hit " << i + 1;
    }
    // Damage that earns nothing for lack of a player as its origin is not stored either, hence 0.
    // An empty batch still takes its 10, hence 30.
    EXPECT_FLOAT_EQ(rock.MineItems()[0].CurrentDamage, c.carried);
    // Health falls by the full 25 per hit in every case, 950 after two, whether or not the hit was
    // paid.
    EXPECT_FLOAT_EQ(HealthOf(rock), 1000.0f - 25.0f * static_cast<float>(c.paidAfterEachHit.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MiningRewardTest,
    ::testing::Values(RewardCase{"OneItemABatch", {1, 1}, true, true, {1, 2}, 30},
                      RewardCase{"EmptyBatchStillUsesTheDamage", {0, 0}, true, true, {0, 0}, 30},
                      RewardCase{"AnotherUnitPaysNothing", {1, 1}, false, true, {0, 0}, 0},
                      RewardCase{"NoOriginPaysNothing", {1, 1}, true, false, {0, 0}, 0}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

TEST_F(MiningObjectTest, ABatchDrawsItsCountFromBothEndsOfTheRange) {
    // Each hit deals exactly the 10 damage of one batch, so nothing carries over and every payment
    // is a single draw. Forty hits take 400 of the 1000 health, so the rock outlives the loop.
    TestNode& rock = MakeRock(1000, {CurrencyType::Metal, 10, {2, 4}});
    Step();
    // Indexed by the amount paid, 0 to 4. The two ASSERT lines in the loop keep the index inside
    // the vector.
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 40; ++i) {
        const int before = Currency(CurrencyType::Metal);
        Hit(rock, 10);
        Step(Frames(PAYMENT_WAIT));
        const int paid = Currency(CurrencyType::Metal) - before;
        ASSERT_GE(paid, 2);
        ASSERT_LE(paid, 4);
        ++seen[static_cast<size_t>(paid)];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
}

// --- Damage steps --------------------------------------------------------------------------------

TEST_F(MiningObjectTest, TheLookIsTheHighestStepWhoseCeilingCoversTheHealth) {
    std::vector<Engine::SceneObject*> looks;
    TestNode& tree = MakeNode<TestNode>("Tree", 100, [&](TestNode& node) {
        // Ceilings fall from step to step, and the steps are children of the node, added before it
        // wakes so that its first look is already chosen from them.
        for (const float ceiling : {100.0f, 60.0f, 20.0f}) {
            Engine::SceneObject& look = Make("Look" + std::to_string(looks.size()), &node.GetObject());
            looks.push_back(&look);
            node.stepVisuals.push_back({ceiling, &look, {}});
        }
    });
    Step();
    // Reads each look's own switch, so the result can be compared with a list that has exactly one
    // entry set.
    const auto shown = [&looks] {
        std::vector<bool> active;
        for (const Engine::SceneObject* look : looks) {
            active.push_back(look->IsActiveSelf());
        }
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

    struct StepCase {
        float damage;
        int step;
    };
    // The damages add up: health goes 70, 60, 30, 15. At 60 the ceilings 100 and 60 both cover it
    // and the later step 1 wins, which also shows that a ceiling includes its own value.
    for (const StepCase& c : {StepCase{30, 0}, StepCase{10, 1}, StepCase{30, 1}, StepCase{15, 2}}) {
        Hit(tree, c.damage);
        EXPECT_EQ(tree.CurrentVisualIndex(), c.step) << "at health " << HealthOf(tree);
        std::vector<bool> expected(looks.size(), false);
        expected[static_cast<size_t>(c.step)] = true;
        EXPECT_EQ(shown(), expected);
    }
}

// After the hit the health is 90, above both ceilings of 50 and 20, so no step qualifies. The node
// stays at step 0 with its look on, and the step without a visual is never reached.
TEST_F(MiningObjectTest, AStepTableThatCoversNoHealthKeepsTheCurrentStep) {
    TestNode& tree = MakeNode<TestNode>("Tree", 100, [&](TestNode& node) {
        node.stepVisuals = {{50, &Make("Low", &node.GetObject()), {}}, {20, nullptr, {}}};
    });
    Step();
    Hit(tree, 10);
    EXPECT_EQ(tree.CurrentVisualIndex(), 0);
    EXPECT_TRUE(tree.stepVisuals[0].Visual->IsActiveSelf());
}

// --- Death and return ----------------------------------------------------------------------------

struct DeathCase {
    std::string name;
    bool restore;
    // Matters only for a node that does not restore: a restoring one keeps its object active
    // although this is set.
    bool disableOnDie;
    int paid;                  // Metal from the killing blow of 100 (one item per 10)
    int disabledEvents;        // `OnDisabled`
    bool activeAfterDeath;     // the object 1.1 s after the blow
    bool availableAfterDelay;  // 5.1 s after the blow
};

class MiningDeathTest : public MiningObjectTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(MiningDeathTest, ADeadNodeComesBackOrGoesForGood) {
    const DeathCase& c = GetParam();
    TestNode& rock = MakeNode<TestNode>("Rock", 100, [&c](TestNode& node) {
        node.currencyType = CurrencyType::Metal;
        // One batch takes 100 damage, so the killing blow of 100 fills exactly one and pays a
        // single Metal.
        node.mineItems = {{CurrencyType::Metal, 100, {1, 1}}};
        node.restore = c.restore;
        node.restoreOutOfCamera = false;
        node.disableOnDie = c.disableOnDie;
    });
    const MainProject::MiningObjectsController registry;  // lists the scene's nodes
    int disabled = 0;
    int deactivated = 0;
    // Subscribed before the first frame so that no event is missed. The handlers write to locals
    // of this test, which is why both are removed at its end.
    rock.OnDisabled.Subscribe(this, [&disabled](MiningObject*) { ++disabled; });
    rock.OnDeactivated.Subscribe(this, [&deactivated](MiningObject*) { ++deactivated; });
    Step();
    ASSERT_TRUE(rock.IsAvailable());
    ASSERT_TRUE(IsSolid(rock));

    Hit(rock, 100);
    EXPECT_FALSE(rock.IsAvailable());
    EXPECT_EQ(disabled, c.disabledEvents);
    // A node that will not return also disables its component at the blow; a restoring one stays
    // enabled.
    EXPECT_EQ(rock.IsEnabled(), c.restore);
    EXPECT_FALSE(IsSolid(rock)) << "a dead node lets units through";

    // Together with the next step this brackets the switch-off: the object is still on after about
    // 0.9 s and must be off after about 1.1 s.
    Step(Frames(0.9f));
    EXPECT_TRUE(rock.GetObject().IsActiveSelf()) << "the shrink plays before the switch-off";
    Step(Frames(0.2f));
    EXPECT_EQ(Currency(CurrencyType::Metal), c.paid) << "payments land before the switch-off";
    EXPECT_EQ(rock.GetObject().IsActiveSelf(), c.activeAfterDeath);
    EXPECT_EQ(deactivated, c.activeAfterDeath ? 0 : 1);
    // Switching the object off also takes the node out of the registry, while a node that stays
    // dead in place remains listed.
    EXPECT_EQ(registry.MiningObjects.size(), c.activeAfterDeath ? 1u : 0u);

    Step(Frames(4.0f));
    EXPECT_EQ(rock.IsAvailable(), c.availableAfterDelay);
    if (c.availableAfterDelay) {
        EXPECT_FLOAT_EQ(HealthOf(rock), 100.0f);
        EXPECT_TRUE(IsSolid(rock));
        // One more second lets the appear animation finish before the scale of the visual, the
        // node's first child, is measured.
        Step(Frames(1.0f));
        EXPECT_LT(Vector3::Distance(rock.GetTransform().GetChild(0).LocalScale(), Vector3::One()), 1e-3f)
            << "the appear animation ends at the node's own scale";
    }
    // Coming back, or staying dead for longer, raises no further `OnDisabled`.
    EXPECT_EQ(disabled, c.disabledEvents);
    rock.OnDisabled.UnsubscribeAll(this);
    rock.OnDeactivated.UnsubscribeAll(this);
}

INSTANTIATE_TEST_SUITE_P(Branches, MiningDeathTest,
                         ::testing::Values(DeathCase{"ComesBackAfterTheDelay", true, true, 1, 0, true, true},
                                           DeathCase{"ShrinksAwayForGood", false, true, 1, 1, false, false},
                                           DeathCase{"StaysDeadInPlace", false, false, 1, 1, true, false}),
                         [](const ::testing::TestParamInfo<DeathCase>& info) { return info.param.name; });

// The camera stands at z -10 and looks along +z at the tree in the origin. Turning it by 180
// degrees about y puts the tree behind it.
TEST_F(MiningObjectTest, ANodeKilledInViewComesBackOnlyOnceTheCameraLooksAway) {
    Engine::SceneObject& eye = Make("Main Camera");
    eye.GetTransform().SetPosition({0, 1, -10});
    eye.AddComponent<Engine::Camera>().IsMain = true;
    TestNode& tree = MakeNode<TestNode>("Tree", 50, [](TestNode&) {});
    Step();

    Hit(tree, 50);
    Step(Frames(7.0f));
    EXPECT_FALSE(tree.IsAvailable()) << "still in view after the delay";

    eye.GetTransform().SetEulerAngles({0, 180, 0});
    // Half a second is enough for the node to notice the turn and return, already at full scale.
    Step(Frames(0.5f));
    EXPECT_TRUE(tree.IsAvailable());
    EXPECT_LT(Vector3::Distance(tree.GetTransform().GetChild(0).LocalScale(), Vector3::One()), 1e-3f)
        << "back whole, without the appear animation";
}

// The hit of 40 pays one item for 1 damage and keeps 39. If the heal of 20 were taken as damage, a
// second item would be paid and the stored amount would change, so both are checked.
TEST_F(MiningObjectTest, GainsInHealthAreIgnored) {
    TestNode& rock = MakeRock(100, {CurrencyType::Metal, 1, {1, 1}});
    Step();
    Hit(rock, 40);
    MainProject::UnitPart::HealthExtensions::DoHeal(
        rock.GetObject().GetComponent<MainProject::UnitPart::IHealth>(), 20, striker->CurrentObjectProxy());
    Step(Frames(PAYMENT_WAIT));
    EXPECT_EQ(Currency(CurrencyType::Metal), 1);
    EXPECT_FLOAT_EQ(rock.MineItems()[0].CurrentDamage, 39.0f);
}

// The node is read through the unit interface: a healthy node still answers that it is not alive,
// its id is 0 and its proxies are empty. Only the scene object is real.
TEST_F(MiningObjectTest, TheNodeAnswersAsAUnitThatIsNeverAliveNorThePlayer) {
    TestNode& rock = MakeRock(100, {});
    const MainProject::UnitPart::IUnit& unit = rock;
    EXPECT_FALSE(unit.IsAlive());
    EXPECT_FALSE(unit.IsPlayer());
    EXPECT_EQ(unit.ProxyId(), 0);
    EXPECT_FALSE(unit.CurrentObjectProxy().HasValue());
    EXPECT_FALSE(unit.CurrentUnitProxy().HasValue());
    EXPECT_EQ(&unit.sceneObject(), &rock.GetObject());
}

}  // namespace
}  // namespace MiningTesting
