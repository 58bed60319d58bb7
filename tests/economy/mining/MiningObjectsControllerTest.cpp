/*
 * Checks which node and tool the registry picks for a searcher standing at the origin. The fixture
 * fills the registry by hand and gives three tools overlapping sets of currencies. The search
 * combines reach, availability, what the tools can mine and a clear line of sight, and the tests
 * vary these one after another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "economy/mining/IMiningObstacle.h"
#include "economy/mining/MiningObjectsController.h"
#include "platform/physics/BoxCollider.h"
#include "units/weapons/WeaponTestWorld.h"

namespace WeaponTesting {
namespace {

using Engine::Vector3;
using MainProject::CurrencyType;
using MainProject::MineInfo;
using MainProject::MiningObjectsController;
using MainProject::WeaponPart::WeaponConfig;

// Has no behaviour of its own: carrying the interface next to a collider is what makes the object
// block sight.
class Fence : public Engine::Component, public IMiningObstacle {};

class MiningObjectsControllerTest : public WeaponTestWorld {
protected:
    // The pickaxe shares one currency with each of the other tools, so the tests can offer two
    // tools that both qualify for the same node.
    void SetUp() override {
        WeaponTestWorld::SetUp();
        axe.MinedInfo.MinedSources = {CurrencyType::Wood};
        pickaxe.MinedInfo.MinedSources = {CurrencyType::Metal, CurrencyType::Wood};
        drill.MinedInfo.MinedSources = {CurrencyType::Metal};
    }

    FakeNode& PlaceNode(Vector3 position, CurrencyType currency = CurrencyType::Wood) {
        Engine::SceneObject& object = Make("Node");
        object.GetTransform().SetPosition(position);
        FakeNode& node = object.AddComponent<FakeNode>();
        node.SetCurrency(currency);
        // Nodes are listed in the order they are placed, and the result for equal distances
        // depends on that order.
        registry.MiningObjects.emplace_back(&node);
        return node;
    }

    // Searches from the origin, so a node's distance is the length of its position. `last` names
    // the node mined before, which needs no clear sight.
    std::optional<MineInfo> Find(std::vector<const WeaponConfig*> tools, const FakeNode* last = nullptr) {
        return registry.FindClosest(tools, {}, last);
    }

    MiningObjectsController registry;
    PlainWeaponConfig axe;
    PlainWeaponConfig pickaxe;
    PlainWeaponConfig drill;
};

TEST_F(MiningObjectsControllerTest, TheNearestMineableNodeWinsWithTheLastQualifyingTool) {
    FakeNode& far = PlaceNode({0, 0, 1.5f});
    FakeNode& metal = PlaceNode({0, 0, -1}, CurrencyType::Metal);
    FakeNode& tooFar = PlaceNode({0, 0, 0.5f});
    tooFar.SetMineDistance(0.5f);  // strictly closer than the mine distance

    // The metal node at distance 1 is nearer, but an axe mines only wood, so the wood node at 1.5
    // wins.
    std::optional<MineInfo> found = Find({&axe});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->MiningObject, &far);
    EXPECT_EQ(found->Weapon, &axe);

    // Both tools can mine the metal node, and the later one in the list is returned.
    found = Find({&pickaxe, &drill});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->MiningObject, &metal);
    EXPECT_EQ(found->Weapon, &drill);

    // With the metal node unavailable only wood is left in reach, which a drill cannot mine.
    metal.available = false;
    EXPECT_EQ(Find({&axe, &pickaxe})->Weapon, &pickaxe);
    EXPECT_FALSE(Find({&drill}).has_value());
    EXPECT_FALSE(Find({}).has_value());
}

TEST_F(MiningObjectsControllerTest, OfEquallyNearNodesTheLaterOneWins) {
    PlaceNode({1, 0, 0});
    FakeNode& later = PlaceNode({-1, 0, 0});
    EXPECT_EQ(Find({&axe})->MiningObject, &later);
}

TEST_F(MiningObjectsControllerTest, AnObstacleHidesANodeUnlessItWasTheLastOne) {
    FakeNode& hidden = PlaceNode({0, 0, 1.8f});
    Engine::SceneObject& fence = Make("Fence");
    // The box spans z 0.8 to 1.0, between the origin and the node at 1.8.
    fence.GetTransform().SetPosition({0, 0.5f, 0.9f});
    fence.AddComponent<Engine::BoxCollider>().Size = {2, 2, 0.2f};
    fence.AddComponent<Fence>();
    Step();

    EXPECT_FALSE(Find({&axe}).has_value());
    EXPECT_EQ(Find({&axe}, &hidden)->MiningObject, &hidden);
}

// Both nodes are 1.5 away, with boxes that begin at distance 1, in front of their centres. A plain
// box does not block the ray, but one with the obstacle interface does. The obstacle node is
// placed second and would win the tie if it were visible.
TEST_F(MiningObjectsControllerTest, TheSightRayStopsAtTheNodesCentreSoOnlyAnObstacleNodeHidesItself) {
    for (const bool obstacle : {false, true}) {
        FakeNode& node = PlaceNode({0, 0, obstacle ? -1.5f : 1.5f});
        node.GetObject().AddComponent<Engine::BoxCollider>().Size = {1, 2, 1};
        if (obstacle) {
            node.GetObject().AddComponent<Fence>();
        }
    }
    Step();
    const std::optional<MineInfo> found = Find({&axe});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->MiningObject->GetTransform().Position().z, 1.5f) << "the later, hidden one lost";
}

}  // namespace
}  // namespace WeaponTesting
