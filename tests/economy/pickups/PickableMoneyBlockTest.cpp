/*
 * Checks the life of a pooled money block: hidden delay, growth, pickable time, then either a
 * shrink or, after the player's touch, a flight of the cash. The first fixture drops blocks by
 * hand for one body; the second kills units whose death spawns the block, to check where it
 * appears. The tests advance game time with Step, so each moment is a count of frames, and they
 * call the trigger callback directly instead of moving colliders together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/pickups/PickableMoneyBlock.h"
#include "economy/pickups/PickupTestWorld.h"
#include "frame/currency/MoneyChangeReason.h"
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Collider.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/ragdoll/UnitRagdollReplacer.h"

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using MainProject::PickableMoneyBlock;

constexpr float DELAY = 0.4f;  // game seconds before the block shows
constexpr int COUNT = 5;

class PickableMoneyBlockTest : public PickupTesting::PickupTestWorld {
protected:
    void SetUp() override {
        PickupTestWorld::SetUp();
        // The ids wire the components to nodes: 1 carries the collider, 2 is the part whose scale
        // hides the block, 3 is the cash that flies off. The cash's 0.5 under Visual is the local
        // place a reused block must restore.
        content.Write("templates/Money", R"({"type": "Template", "root": {"name": "Money", "id": 1,
            "components": [{"type": "SphereCollider", "enabled": false, "IsTrigger": true},
                {"type": "PickableMoneyBlock", "selfCollider": 1, "visualTransform": 2,
                 "moneyVisualTransform": 3}],
            "children": [{"name": "Visual", "id": 2, "children": [
                {"name": "Cash", "id": 3, "position": [0, 0.5, 0]}]}]}})");
        bodyObject = &Make("Body");
    }

    /// A block taken from the pool for a body at `at`, as a death drop does it.
    PickableMoneyBlock& Drop(Transform& body) {
        SceneObject* object = pool->Pop(Engine::AssetDatabase::Load<Engine::Template>("templates/Money"),
                                        body.Position(), Engine::Quaternion::Identity());
        auto& block = *object->GetComponent<PickableMoneyBlock>();
        // Initialize takes the body's address and not a position, so the body has to outlive the
        // wait for the block.
        block.Initialize(&body, COUNT, DELAY);
        return block;
    }

    static Transform& Visual(PickableMoneyBlock& block) { return *block.GetTransform().Find("Visual"); }

    SceneObject* bodyObject = nullptr;
};

// Who touches the block, and how long after the death: only the unit the player controls now, once the
// block has grown in and before its life ran out, is paid; the block is then back in the pool 0.5 s later.
TEST_F(PickableMoneyBlockTest, PaysOnlyThePlayersUnitWhileItIsPickable) {
    struct Case {
        const char* name;
        enum { Citizen, PlayersOldLife, Player } who;
        float touchAt;  // game seconds after the drop
        bool paid;
    };
    // Growth ends at 0.4 + 0.3 = 0.7 s and the life 20 s later, at 20.7 s. A touch at 0.55 s
    // therefore falls in the growth, 0.75 s and 20.2 s in the pickable time, and 21.0 s in the
    // closing shrink. The two rows at 1.0 s use a pickable moment, so only the toucher can be why
    // nothing is paid.
    const Case cases[] = {
        {"a citizen", Case::Citizen, 1.0f, false},
        {"the player's unit in an earlier life", Case::PlayersOldLife, 1.0f, false},
        {"the player during the growth", Case::Player, DELAY + 0.15f, false},
        {"the player once grown", Case::Player, DELAY + 0.35f, true},
        {"the player late in its life", Case::Player, DELAY + 0.3f + 19.5f, true},
        {"the player after its life", Case::Player, DELAY + 0.3f + 20.6f, false},
    };
    std::vector<MainProject::MoneyChangeReason> reasons;
    // One subscription serves all rows. It also hears the reset of the balance at the top of a
    // row, which is why the list is cleared right before the touch.
    Game::CurrencyController->OnCurrencyCountChanged.Subscribe(
        this, [&](MainProject::CurrencyType, int, MainProject::MoneyChangeReason reason) {
            reasons.push_back(reason);
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::CurrencyController->AddCurrency(MainProject::CurrencyType::Money, -Money(),
                                              MainProject::MoneyChangeReason::NoN);
        PickableMoneyBlock& block = Drop(bodyObject->GetTransform());
        SceneObject& object = block.GetObject();
        Step(Frames(c.touchAt));
        Testing::FakeUnit* toucher = c.who == Case::Citizen ? bystander : player;
        if (c.who == Case::PlayersOldLife) {
            player->ResetInObjectsPool();  // same body, a new life the record does not hold
        }
        const bool activeBefore = object.IsActiveSelf();
        reasons.clear();
        block.OnTriggerEnter(ShapeOf(*toucher));
        block.OnTriggerEnter(ShapeOf(*toucher));  // a second shape of the same unit
        EXPECT_EQ(Money(), c.paid ? COUNT : 0);
        // A single PickUp entry also proves that the second touch paid nothing.
        EXPECT_EQ(reasons, c.paid ? std::vector{MainProject::MoneyChangeReason::PickUp}
                                  : std::vector<MainProject::MoneyChangeReason>{});
        if (c.paid) {
            // 29 frames stop one short of the 0.5 s flight's end; the 2 after them pass it.
            Step(Frames(0.5f) - 1);
            EXPECT_TRUE(object.IsActiveSelf()) << "the money is still flying";
            Step(2);
            EXPECT_FALSE(object.IsActiveSelf());
            EXPECT_TRUE(pool->Contains(&object));
        } else {
            EXPECT_EQ(object.IsActiveSelf(), activeBefore);
        }
        EXPECT_TRUE(Errors().empty()) << "no double push";
        // The reset began a new life, so the controller must be given the current proxy; without
        // this the player's later rows would touch with a unit not in control.
        if (c.who == Case::PlayersOldLife) {
            MainProject::InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
        }
        // A paid block is already in the pool, and pushing it again would be an error; an unpaid
        // one is still out and goes back by hand.
        if (object.IsActiveSelf()) {
            pool->Push(&object);
        }
    }
}

TEST_F(PickableMoneyBlockTest, UnpickedItShrinksAwayAfterItsLifeAndGoesBackOnce) {
    PickableMoneyBlock& block = Drop(bodyObject->GetTransform());
    Step(Frames(DELAY + 0.3f + 20.0f) + 1);
    EXPECT_FALSE(block.IsActive());
    EXPECT_TRUE(block.GetObject().IsActiveSelf()) << "shrinking";
    Step(Frames(0.5f) + 1);
    EXPECT_FALSE(block.GetObject().IsActiveSelf());
    EXPECT_EQ(Money(), 0);
    // Two idle seconds give a second return to the pool time to show up as an error.
    Step(Frames(2.0f));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PickableMoneyBlockTest, TheMoneyFliesIntoTheHandOrShrinksWhereItIsWithoutOne) {
    // The round with a hand comes first and destroys its visual root at the end, since the second
    // needs a player without one.
    for (const bool withHand : {true, false}) {
        SCOPED_TRACE(withHand ? "hand" : "no visual root");
        Transform* hand = withHand ? &AddHand(*player) : nullptr;
        PickableMoneyBlock& block = Drop(bodyObject->GetTransform());
        Transform& cash = *block.GetTransform().Find("Visual/Cash");
        Step(Frames(DELAY + 0.35f));
        // Taken after the growth, because the cash sits 0.5 above Visual and moves while Visual
        // scales up.
        const Vector3 before = cash.Position();
        block.OnTriggerEnter(ShapeOf(*player));
        Step(Frames(0.25f));
        // The cash leaves the block's tree either way: it hangs under the hand, or has no parent
        // when `hand` is null.
        EXPECT_EQ(cash.Parent(), hand);
        if (withHand) {
            EXPECT_LT(cash.LocalPosition().Magnitude(), 1.0f) << "on its way to the hand";
        } else {
            EXPECT_EQ(cash.Position(), before);
        }
        EXPECT_GT(cash.LocalScale().x, 0.0f);
        EXPECT_LT(cash.LocalScale().x, 1.0f);
        Step(Frames(0.3f));
        EXPECT_FALSE(block.GetObject().IsActiveSelf());
        EXPECT_FALSE(cash.GetObject().IsActiveSelf());
        if (hand != nullptr) {
            SceneObject::Destroy(hand->Parent()->GetObject());
            Step();
        }
    }
}

TEST_F(PickableMoneyBlockTest, AReusedBlockStartsHiddenWithItsMoneyBackInPlace) {
    AddHand(*player);
    PickableMoneyBlock& first = Drop(bodyObject->GetTransform());
    Step(Frames(DELAY + 0.35f));
    first.OnTriggerEnter(ShapeOf(*player));
    Step(Frames(0.2f));
    // 12 of the flight's 30 frames have run, so the cash is away from its block and partly shrunk
    // at this point.
    pool->Push(&first.GetObject());  // given back mid-flight

    PickableMoneyBlock& again = Drop(bodyObject->GetTransform());
    // Only the same object can show leftovers of its first use, so the test stops if another one
    // comes.
    ASSERT_EQ(&again, &first);
    Transform& cash = *again.GetTransform().Find("Visual/Cash");
    EXPECT_EQ(cash.LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(cash.LocalScale(), Vector3::One());
    EXPECT_TRUE(cash.GetObject().IsActiveSelf());
    // The delay hides the block by a zero scale on Visual, while the cash itself stays switched
    // on.
    EXPECT_EQ(Visual(again).LocalScale(), Vector3::Zero());
    EXPECT_FALSE(again.IsActive());
    // One second outlasts the 18 frames left of the first flight, and the new delay and growth
    // too.
    Step(Frames(1.0f));
    EXPECT_EQ(cash.LocalPosition(), Vector3(0, 0.5f, 0)) << "the old flight does not drag it off";
}

TEST_F(PickableMoneyBlockTest, APauseHoldsTheFlyingMoney) {
    AddHand(*player);
    PickableMoneyBlock& block = Drop(bodyObject->GetTransform());
    Step(Frames(DELAY + 0.35f));
    block.OnTriggerEnter(ShapeOf(*player));
    Step(Frames(0.2f));
    Transform& cash = *player->GetTransform().Find("Visual/Hand/Cash");
    const Vector3 scale = cash.LocalScale();
    Engine::Time::SetTimeScale(0);
    Step(Frames(2.0f));
    EXPECT_EQ(cash.LocalScale(), scale);
    EXPECT_TRUE(block.GetObject().IsActiveSelf());
    Engine::Time::SetTimeScale(1);
    // The 12 frames flown before the pause still count: 12 + 24 = 36 passes the 30 needed, while a
    // flight begun anew would not be over.
    Step(Frames(0.4f));
    EXPECT_FALSE(block.GetObject().IsActiveSelf());
}

// Where the block shows: x and z where the ragdoll's first bone lies, y of the unit's transform; a unit
// that left no ragdoll gets the block at its own position.
class MoneyBlockPlacementTest : public PickableMoneyBlockTest {
protected:
    void SetUp() override {
        PickableMoneyBlockTest::SetUp();
        // With a single bone there is no doubt which is the first; Hips is also the node's name in
        // the ragdoll and unit templates.
        content.Write("ragdolls/One", R"({"type": "RagdollDescription", "Layer": "", "Bones": [
            {"Name": "Hips", "Mass": 10, "Shape": 1, "Size": [0.3, 0.2, 0.2]}]})");
        content.Write("templates/Ragdoll", R"({"type": "Template", "root": {"name": "Ragdoll", "components": [
            {"type": "RagdollBuilder", "Description": "ragdolls/One"}, {"type": "RagdollObject"}],
            "children": [{"name": "Hips", "position": [0, 1, 0]}]}})");
        content.Write("templates/Unit", R"({"type": "Template", "root": {"name": "Unit", "components": [
            {"type": "Rigidbody", "UseGravity": false, "Constraints": 126},
            {"type": "UnitHealth", "defaultMaxHealth": 10}, {"type": "UnitObject"},
            {"type": "UnitRagdollReplacer", "originalRoot": 2, "ragdollTemplate": "templates/Ragdoll"},
            {"type": "SpawnMoneyOnDeathController", "moneyTemplate": "templates/Money", "spawnDelay": 0.4}],
            "children": [{"name": "Visual", "id": 2, "children": [{"name": "Hips", "position": [0, 1, 0]}]}]}})");
        // The same unit without a ragdollTemplate, so its replacer has no ragdoll to leave behind.
        content.Write("templates/NoRagdollUnit", R"({"type": "Template", "root": {"name": "Unit",
            "components": [{"type": "Rigidbody", "UseGravity": false, "Constraints": 126},
            {"type": "UnitHealth", "defaultMaxHealth": 10}, {"type": "UnitObject"},
            {"type": "UnitRagdollReplacer", "originalRoot": 2},
            {"type": "SpawnMoneyOnDeathController", "moneyTemplate": "templates/Money", "spawnDelay": 0.4}],
            "children": [{"name": "Visual", "id": 2}]}})");
    }

    SceneObject& Kill(const char* unitTemplate, Vector3 at) {
        SceneObject& unit = *pool->Pop(Engine::AssetDatabase::Load<Engine::Template>(unitTemplate), at,
                                       Engine::Quaternion::Identity());
        // 50 damage against a maximum health of 10 kills at one blow. The death itself spawns the
        // block, after a spawnDelay of 0.4 s that has to match DELAY.
        MainProject::UnitPart::HealthExtensions::DoDamage(
            unit.GetComponent<MainProject::UnitPart::UnitHealth>(), 50, MainProject::InGameObjectIdProxy());
        return unit;
    }

    // The block is spawned by the dying unit, so no test holds it and it must be searched for; any
    // count but 1 fails.
    static PickableMoneyBlock& TheBlock() {
        const auto blocks = Engine::Find::ObjectsOfType<PickableMoneyBlock>(false);
        EXPECT_EQ(blocks.size(), 1u);
        return *blocks.front();
    }
};

TEST_F(MoneyBlockPlacementTest, ABlockShowsWhereTheSlidRagdollLiesAtTheUnitsHeight) {
    SceneObject& unit = Kill("templates/Unit", {3, 0.5f, 2});
    Transform* ragdoll =
        unit.GetComponent<MainProject::UnitPart::UnitRagdollReplacer>()->LastRagdollTransform();
    ASSERT_NE(ragdoll, nullptr);
    // The bone moves after the death but before the block shows, so a place read at the moment of
    // death would give x = 3 and z = 2. The bone's y of 0.2 must not appear in the result, which
    // keeps the unit's 0.5.
    ragdoll->GetChild(0).SetPosition({6, 0.2f, -1});  // slid away and down
    Step(Frames(DELAY) + 1);
    EXPECT_EQ(TheBlock().GetTransform().Position(), Vector3(6, 0.5f, -1));
}

TEST_F(MoneyBlockPlacementTest, WithoutARagdollTheBlockShowsAtTheUnit) {
    SceneObject& unit = Kill("templates/NoRagdollUnit", {3, 0.5f, 2});
    unit.GetTransform().SetPosition({4, 0.5f, 2});  // the body moved before the block showed
    Step(Frames(DELAY) + 1);
    EXPECT_EQ(TheBlock().GetTransform().Position(), Vector3(4, 0.5f, 2));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
