/*
 * Checks what a dying unit leaves behind, an item and a money block, and how the item appears.
 * SetUp writes the templates, Dropper creates a fake unit carrying both drop controllers, and Die
 * raises its death event. The spawned objects are then looked up in the scene, and for the item
 * frames are stepped to follow its delay, growth and collider. The last test covers an item placed
 * in the scene, which needs no death at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "economy/pickups/PickableMoneyBlock.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Collider.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/drops/DropableItem.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::PickableMoneyBlock;
using MainProject::UnitPart::DropableItem;

class DeathDropsTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The collider starts disabled and selfCollider names the item's own root by its id, so
        // DropableItem is what has to switch it on.
        content.Write("templates/Item",
                      R"({"type": "Template", "root": {"name": "Item", "id": 1, "components": [
            {"type": "BoxCollider", "enabled": false, "IsTrigger": true},
            {"type": "DropableItem", "selfCollider": 1}]}})");
        content.Write("templates/Money", R"({"type": "Template", "root": {"name": "Money", "components": [
            {"type": "PickableMoneyBlock"}]}})");
        content.Write("templates/Dropper", R"({"type": "Template", "root": {"name": "Dropper", "components": [
            {"type": "SpawnItemOnDeathController", "templateObject": "templates/Item"},
            {"type": "SpawnMoneyOnDeathController", "moneyTemplate": "templates/Money"}]}})");
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A bare unit carrying both drop controllers, at `position`.
    Testing::FakeUnit& Dropper(Vector3 position) {
        Engine::InstantiateParams params;
        params.position = position;
        params.inactive = true;  // the unit must be there when the controllers wake
        SceneObject& object =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Dropper"), params);
        // Added while the object is still inactive; SetActive then wakes the controllers with the
        // unit already beside them.
        auto& unit = object.AddComponent<Testing::FakeUnit>();
        object.SetActive(true);
        return unit;
    }

    // Raises only the event and leaves the unit as it is, so the same unit can die again and
    // again.
    static void Die(Testing::FakeUnit& unit) {
        unit.OnDead().Raise(unit.CurrentUnitProxy(), InGameObjectIdProxy());
    }

    Testing::ContentFolder content;
};

TEST_F(DeathDropsTest, AnItemPopsUpWhereTheUnitDiedAfterTheDelayAndOnlyThenCanBeTaken) {
    Testing::FakeUnit& unit = Dropper({4, 0, -2});
    Die(unit);
    // The body goes back to its pool and may live again elsewhere before the item shows.
    unit.GetTransform().SetPosition({40, 0, 40});

    // The item exists as soon as the unit dies, hidden by a scale of zero. It has thus taken its
    // place before the body is moved.
    const auto items = Engine::Find::ObjectsOfType<DropableItem>(false);
    ASSERT_EQ(items.size(), 1u);
    Engine::Transform& item = items[0]->GetTransform();
    Engine::Collider& shape = *items[0]->GetObject().GetComponent<Engine::Collider>();
    EXPECT_EQ(item.Position(), Vector3(4, 0, -2));
    EXPECT_EQ(item.LocalScale(), Vector3::Zero());

    Step(21);  // 0.35 s
    EXPECT_EQ(item.LocalScale(), Vector3::Zero());
    Step(18);  // 0.65 s: growing
    EXPECT_GT(item.LocalScale().x, 0.0f);
    EXPECT_LT(item.LocalScale().x, 1.0f);
    // Half grown it must not be collectable, so the collider stays off until the scale is whole.
    EXPECT_FALSE(shape.IsEnabled());
    Step(18);  // 0.95 s: whole
    EXPECT_EQ(item.LocalScale(), Vector3::One());
    EXPECT_TRUE(shape.IsEnabled());
    // Still the place of death and not (40, 0, 40), where the body has gone since.
    EXPECT_EQ(item.Position(), Vector3(4, 0, -2));
}

TEST_F(DeathDropsTest, MoneyPaysFourToSixAfterTheDelayAtTheUnit) {
    Testing::FakeUnit& unit = Dropper({1, 0, 1});
    std::set<int> amounts;
    // The amount is random. If the three values are equally likely, the chance that one is missing
    // after 200 deaths is below 1e-34, so no seed is needed.
    for (int death = 0; death < 200; ++death) {
        Die(unit);
    }
    for (const PickableMoneyBlock* block : Engine::Find::ObjectsOfType<PickableMoneyBlock>(false)) {
        amounts.insert(block->CountToAdd());
        // The block holds the unit's own transform, not just the spot where it stood.
        EXPECT_EQ(block->Target(), &unit.GetTransform());
        EXPECT_FLOAT_EQ(block->DelayToShow(), 0.4f);
        EXPECT_EQ(block->GetTransform().Position(), Vector3(1, 0, 1));
    }
    // Comparing whole sets checks both ways: nothing outside 4 to 6 turned up, and both ends did.
    EXPECT_EQ(amounts, (std::set<int>{4, 5, 6}));
}

TEST_F(DeathDropsTest, AnItemPlacedInTheSceneIsWholeAtOnce) {
    // The scale starts at zero and the collider off, so the values checked below can only come
    // from workOnAwake.
    content.Write("templates/Placed", R"({"type": "Template", "root": {"name": "Placed", "id": 1,
        "scale": [0, 0, 0], "components": [{"type": "BoxCollider", "enabled": false},
        {"type": "DropableItem", "selfCollider": 1, "workOnAwake": true}]}})");
    SceneObject& item =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Placed"));
    // No frame has been stepped: the item is whole by the time Instantiate returns.
    EXPECT_EQ(item.GetTransform().LocalScale(), Vector3::One());
    EXPECT_TRUE(item.GetComponent<Engine::Collider>()->IsEnabled());
}

}  // namespace
