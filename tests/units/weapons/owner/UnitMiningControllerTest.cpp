/*
 * Drives a unit that carries a sword and a mining tool beside one mineable node, frame by frame,
 * and checks when mining starts, goes on and gives way to fighting. The fixture builds the owner
 * first, then adds the face and the miner to the same object and places the node one unit away. A
 * test changes the mover's velocity, the node's availability or a bandit's position, calls Step,
 * and reads the outcome from the miner, the weapon in hand and a count of announced mining
 * targets.
 */
#include <gtest/gtest.h>

#include <optional>

#include "economy/mining/MiningObjectsController.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponTestWorld.h"
#include "units/weapons/owner/FightBattleUnitController.h"
#include "units/weapons/owner/UnitMiningController.h"

namespace WeaponTesting {
namespace {

using Engine::Vector3;
using MainProject::WeaponPart::FightBattleUnitController;
using MainProject::WeaponPart::UnitMiningController;
using MainProject::WeaponPart::UnitWeaponController;
using MainProject::WeaponPart::WeaponTargetData;

/// Squared speeds built from exact halves, so the comparisons are exact.
const Vector3 SQR_SPEED_HALF{0.5f, 0.5f, 0.0f};         // 0.5
const Vector3 SQR_SPEED_ABOVE_HALF{0.5f, 0.5f, 0.1f};   // 0.51
const Vector3 SQR_SPEED_BELOW_HALF{0.5f, 0.25f, 0.0f};  // 0.3125

class UnitMiningControllerTest : public WeaponTestWorld {
protected:
    void SetUp() override {
        WeaponTestWorld::SetUp();
        sword.TargetingRange = 2;
        pickaxe.UseOnMining = true;
        pickaxe.MinedInfo.MinedSources = {MainProject::CurrencyType::Wood};
        pickaxe.MinedInfo.TimeOnMine = 0.5f;
        owner = &MakeOwner({&sword});
        face = &owner->GetObject().AddComponent<MainProject::UnitPart::UnitFaceController>();
        miner = &owner->GetObject().AddComponent<UnitMiningController>();
        miner->AddMiningWeapon(&pickaxe);

        Engine::SceneObject& tree = Make("Tree");
        tree.GetTransform().SetPosition({1, 0, 0});
        node = &tree.AddComponent<FakeNode>();
        MainProject::InGameContext::Current->MiningObjectsController()->MiningObjects.emplace_back(node);

        // A mining target has a value but a null unit handle. Fighting targets and cleared targets
        // therefore add nothing, and the counter gives the number of mining starts.
        owner->OnTargetChanged().Subscribe(this, [this](const std::optional<WeaponTargetData>& target) {
            miningTargets += target.has_value() && target->Target.IsNull() ? 1 : 0;
        });
    }

    // The callback captures this fixture, so it is removed through the owner before the base
    // TearDown runs.
    void TearDown() override {
        owner->OnTargetChanged().UnsubscribeAll(this);
        WeaponTestWorld::TearDown();
    }

    const MainProject::WeaponPart::WeaponConfig* Held() const {
        return owner->ActiveWeapon() != nullptr ? owner->ActiveWeapon()->WeaponConfig() : nullptr;
    }

    /// Frames that cover one strike's delay.
    static constexpr int STRIKE_FRAMES = 31;

    // The owner and the miner are given the addresses of these configs. As fixture members they
    // stay alive until after TearDown.
    PlainWeaponConfig sword;
    PlainWeaponConfig pickaxe;
    UnitWeaponController* owner = nullptr;
    MainProject::UnitPart::UnitFaceController* face = nullptr;
    UnitMiningController* miner = nullptr;
    FakeNode* node = nullptr;
    int miningTargets = 0;
};

TEST_F(UnitMiningControllerTest, AToolIsListedOnceAndItsVisualMadeWithoutHoldingIt) {
    // SetUp has already added this tool, so this is the second add; the list and the creation
    // count must both stay at one.
    miner->AddMiningWeapon(&pickaxe);
    EXPECT_EQ(miner->ActiveMineWeapons().size(), 1u);
    EXPECT_EQ(pickaxe.created, 1);
    EXPECT_EQ(Held(), &sword);
    EXPECT_NE(owner->GetComponent<FightBattleUnitController>(), nullptr) << "the battle state comes with it";
}

TEST_F(UnitMiningControllerTest, MiningStartsOnlyAtOrBelowHalfASquaredUnitOfSpeed) {
    struct Case {
        Vector3 velocity;
        bool starts;
    };
    const Case cases[] = {{SQR_SPEED_ABOVE_HALF, false}, {SQR_SPEED_HALF, true}};
    // The refused speed comes first because the miner must still be idle when 0.5 is tried, and
    // the checks after the loop need mining to be running.
    for (const Case& c : cases) {
        mover->velocity = c.velocity;
        Step();
        EXPECT_EQ(miner->IsMining(), c.starts) << c.velocity.SqrMagnitude();
    }
    EXPECT_EQ(Held(), &pickaxe);
    ASSERT_TRUE(owner->CurrentTarget().has_value());
    EXPECT_TRUE(owner->ActiveWeapon()->IsTriggered());
    ASSERT_TRUE(face->LookPoint().has_value());
    EXPECT_EQ(*face->LookPoint(), Vector3(1, 0, 0));
}

TEST_F(UnitMiningControllerTest, EachStrikeChecksSpeedAndNode) {
    struct Case {
        const char* name;
        Vector3 velocity;
        bool available;
        int startsAfterTwoStrikes;  // a stop followed by a fresh start in the same frame counts again
        bool miningAfterwards;
    };
    // Going on is stricter than starting: a strike needs less than 0.5, while a start accepts 0.5
    // itself. At exactly 0.5 each of the two strikes stops and restarts mining, so the count goes
    // 1, 2, 3.
    const Case cases[] = {
        {"standing still goes on", SQR_SPEED_BELOW_HALF, true, 1, true},
        {"exactly half stops and starts over", SQR_SPEED_HALF, true, 3, true},
        {"moving stops", SQR_SPEED_ABOVE_HALF, true, 1, false},
        {"a node gone stops", {}, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover->velocity = {};
        node->available = true;
        Step();
        ASSERT_TRUE(miner->IsMining());
        // Counts the start just made as one, whatever earlier cases left in the counter.
        miningTargets = 1;
        mover->velocity = c.velocity;
        node->available = c.available;
        Step(2 * STRIKE_FRAMES + 5);
        EXPECT_EQ(miningTargets, c.startsAfterTwoStrikes);
        EXPECT_EQ(miner->IsMining(), c.miningAfterwards);
        if (!c.miningAfterwards) {
            EXPECT_EQ(Held(), &sword);
            EXPECT_TRUE(owner->AutoUpdateTarget());
            EXPECT_FALSE(face->LookPoint().has_value());
        }
        // Back to idle for the next case.
        mover->velocity = SQR_SPEED_ABOVE_HALF;
        node->available = false;
        Step(STRIKE_FRAMES + 5);
        ASSERT_FALSE(miner->IsMining());
    }
}

TEST_F(UnitMiningControllerTest, AHostileUnitStopsMiningAndBecomesTheTarget) {
    // At 5 units the bandit is outside the sword's range of 2, so mining can begin; the later move
    // to 1.5 brings it inside.
    TeamUnit& bandit = PlaceUnit({0, 0, 5}, &bandits);
    Step();
    ASSERT_TRUE(miner->IsMining());
    Move(bandit, {0, 0, 1.5f});
    Step(STRIKE_FRAMES);
    EXPECT_FALSE(miner->IsMining());
    EXPECT_EQ(Held(), &sword);
    ASSERT_TRUE(owner->CurrentTarget().has_value());
    EXPECT_TRUE(owner->CurrentTarget()->Target.Equals(&bandit));
}

TEST_F(UnitMiningControllerTest, MiningNeverStartsWhileTheOwnerHasATarget) {
    // The bandit stands within the range of 2 before the first frame, so the fight has priority
    // from the start although the node is just as near as in the other tests.
    PlaceUnit({0, 0, 1.5f}, &bandits);
    Step(3);
    EXPECT_FALSE(miner->IsMining());
    EXPECT_EQ(Held(), &sword);
}

}  // namespace
}  // namespace WeaponTesting
