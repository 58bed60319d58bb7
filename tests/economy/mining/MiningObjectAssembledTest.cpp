/*
 * Tests a mining heap made of several parts that share its health. Hits go in with a point, the
 * heap passes the damage to the nearest part with health left, and that part's remaining health
 * decides which look it shows and whether its collider stays on. Until a part reaches its second
 * step, one whole look and one collider serve the entire heap; afterwards the parts show their
 * own. When the last part is empty the heap reports itself disabled and does not return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/mining/MiningPartHealth.h"
#include "economy/mining/NodeTestWorld.h"
#include "platform/physics/Collider.h"

namespace MiningTesting {
namespace {

using Engine::Vector3;
using MainProject::AssembledPartInfo;
using MainProject::MiningObject;

/// A heap of three parts a metre apart along x, each with a whole and a broken look and its own
/// collider; the heap's own collider and whole look stand for all three until one part breaks.
class MiningObjectAssembledTest : public NodeTestWorld {
protected:
    void SetUp() override {
        NodeTestWorld::SetUp();
        // The heap member is assigned only when MakeNode returns, so the setup has to work through
        // node.
        heap = &MakeNode<TestHeap>("Heap", 100, [this](TestHeap& node) {
            Engine::SceneObject& object = node.GetObject();
            whole = &Make("Whole", &object);
            node.wholedVisual = whole;
            for (int i = 0; i < 3; ++i) {
                const std::string name = "Part" + std::to_string(i);
                Engine::SceneObject& part = Make(name, &object);
                part.GetTransform().SetLocalPosition({static_cast<float>(i - 1), 0, 0});
                Engine::SceneObject& intact = Make(name + "Intact", &part);
                Engine::SceneObject& broken = Make(name + "Broken", &part);
                intact.SetActive(false);
                broken.SetActive(false);
                AssembledPartInfo info;
                info.Offset = part.GetTransform().LocalPosition();
                // The number is the health a look belongs to: with 24 left the part still shows
                // the first, with 19 the second.
                info.StepVisuals = {{34, {&intact}}, {20, {&broken}}};
                info.Collider = &part.AddComponent<Engine::BoxCollider>();
                node.assembledParts.push_back(info);
                looks.push_back({&intact, &broken});
            }
        });
        int* disabledCount = &disabled;
        heap->OnDisabled.Subscribe(this, [disabledCount](MiningObject*) { ++*disabledCount; });
        Step();
    }

    void TearDown() override {
        // The subscription is keyed by this fixture and writes to its counter, so it is removed
        // before the world is torn down.
        heap->OnDisabled.UnsubscribeAll(this);
        NodeTestWorld::TearDown();
    }

    const AssembledPartInfo& Part(size_t i) const { return heap->AssembledParts()[i]; }
    bool PartColliderOn(size_t i) const { return Part(i).Collider->IsEnabled(); }
    Vector3 PartPoint(size_t i) const { return Part(i).GetOffset(heap->GetTransform()); }

    TestHeap* heap = nullptr;
    Engine::SceneObject* whole = nullptr;
    std::vector<std::vector<Engine::SceneObject*>> looks;  // per part: intact, broken
    int disabled = 0;
};

TEST_F(MiningObjectAssembledTest, TheMaximumIsRaisedToAWholeShareForEveryPart) {
    // 100 over three parts is 33.3, raised to 34 for each, and 3 * 34 makes 102.
    EXPECT_FLOAT_EQ(HealthOf(*heap), 102.0f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Part(i).HealthCount, 34.0f);
        EXPECT_EQ(Part(i).CurrentVisualIndex, 0);
        EXPECT_FALSE(PartColliderOn(i));
    }
    EXPECT_TRUE(heap->Wholed());
    EXPECT_TRUE(whole->IsActiveSelf());
    EXPECT_EQ(heap->GetLookPoint({5, 0, 0}), heap->GetTransform().Position()) << "whole: look at its middle";
}

TEST_F(MiningObjectAssembledTest, TheFirstBrokenPartSwapsTheWholeLookForTheParts) {
    // The point lies 1 above part 2 and about 1.41 from part 1, so part 2 takes the hit and keeps
    // 24, still above the second step's 20.
    Hit(*heap, 10, true, PartPoint(2) + Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(Part(2).HealthCount, 24.0f);
    EXPECT_TRUE(heap->Wholed()) << "still on its first step";
    EXPECT_TRUE(whole->IsActiveSelf());

    // 24 - 5 = 19 passes below 20, and this one part is enough to switch the whole heap over.
    Hit(*heap, 5, true, PartPoint(2));
    EXPECT_FALSE(heap->Wholed());
    EXPECT_FALSE(whole->IsActiveSelf());
    // The heap's collider goes off as the three part colliders come on, so a strike still finds
    // something to hit.
    EXPECT_FALSE(heap->GetObject().GetComponent<Engine::Collider>()->IsEnabled());
    for (size_t i = 0; i < 3; ++i) {
        const bool broken = i == 2;
        EXPECT_EQ(looks[i][0]->IsActiveSelf(), !broken) << "part " << i;
        EXPECT_EQ(looks[i][1]->IsActiveSelf(), broken) << "part " << i;
        EXPECT_TRUE(PartColliderOn(i));
    }
    EXPECT_EQ(heap->GetLookPoint({5, 0, 0}), PartPoint(2));
}

TEST_F(MiningObjectAssembledTest, EachHitGoesToTheNearestPartWithHealthLeftUntilTheHeapGoes) {
    struct HitCase {
        float damage;
        Vector3 at;
        std::vector<float> healths;
    };
    const std::vector<HitCase> hits = {
        {34, {-1, 0, 0}, {0, 34, 34}},
        {10, {-1, 0, 0}, {0, 24, 34}},  // the empty part is skipped: its neighbour takes it
        {34, {1, 0, 0}, {0, 24, 0}},
    };
    for (const HitCase& c : hits) {
        Hit(*heap, c.damage, true, c.at);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(Part(i).HealthCount, c.healths[i]) << "part " << i;
            EXPECT_EQ(PartColliderOn(i), c.healths[i] > 0) << "part " << i;
        }
    }
    EXPECT_EQ(heap->GetClosestCenter({5, 0, 0}), PartPoint(1)) << "the only part left";
    EXPECT_EQ(disabled, 0);

    // 34 + 10 + 34 + 24 = 102, the raised maximum, so this hit takes the last health and the heap
    // reports exactly once.
    Hit(*heap, 24, true, {0, 0, 0});
    EXPECT_EQ(disabled, 1);
    // With no part left, the heap's own position is the answer.
    EXPECT_EQ(heap->GetClosestCenter({5, 0, 0}), heap->GetTransform().Position());
    Step(Frames(1.0f));
    EXPECT_FALSE(heap->GetObject().IsActiveSelf()) << "gone for good, though marked to come back";
    Step(Frames(6.0f));
    EXPECT_FALSE(heap->GetObject().IsActiveSelf());
}

TEST_F(MiningObjectAssembledTest, AStrikeOnAPartsColliderStrikesTheHeap) {
    Engine::SceneObject& part = Part(0).Collider->GetObject();
    auto& partHealth = part.AddComponent<MainProject::MiningPartHealth>();
    EXPECT_EQ(&partHealth.sceneObject(), &heap->GetObject()) << "weapons see the heap";
    MainProject::UnitPart::HealthExtensions::DoDamage(&partHealth, 10, striker->CurrentObjectProxy(),
                                                      std::nullopt, PartPoint(0));
    // The damage given to the part's component counts once in both places: 102 - 10 = 92 for the
    // heap and 34 - 10 = 24 for the part at the hit point.
    EXPECT_FLOAT_EQ(HealthOf(*heap), 92.0f);
    EXPECT_FLOAT_EQ(Part(0).HealthCount, 24.0f);

    Engine::SceneObject& stray = Make("Stray");
    auto& orphan = stray.AddComponent<MainProject::MiningPartHealth>();
    MainProject::UnitPart::HealthExtensions::DoDamage(&orphan, 10, striker->CurrentObjectProxy());
    EXPECT_FLOAT_EQ(orphan.CurrentHealth(), 0.0f) << "a part under no heap takes nothing";
}

}  // namespace
}  // namespace MiningTesting
