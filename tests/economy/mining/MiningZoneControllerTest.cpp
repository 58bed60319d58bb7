/*
 * Checks how a zone numbers its one-off nodes, applies a saved record to them and records new
 * deaths. A record has to be in the save channel before the zone is built. The zone then switches
 * the listed nodes off, appends the index of each node that dies, and writes the list back to the
 * channel when told to update its savable data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/mining/MiningObjectsController.h"
#include "economy/mining/MiningZoneController.h"
#include "economy/mining/NodeTestWorld.h"
#include "economy/saves/GameSaveData.h"
#include "economy/saves/SavesController.h"

namespace MiningTesting {
namespace {

using MainProject::MiningZoneController;
using MainProject::MiningZoneSaveData;

/// A zone "Quarry" with two sub-groups: North holds rocks N0, N1 and a restoring tree, South holds S0.
/// By their places within their own groups the order is N0, S0, (tree), N1.
class MiningZoneControllerTest : public NodeTestWorld {
protected:
    void SetUp() override {
        NodeTestWorld::SetUp();
        Engine::SceneObject& service = Make("Saves");
        saves = &service.AddComponent<MainProject::SavesController>();
        // The zone finds the saves through the level context, so this has to be set before a zone
        // is made.
        MainProject::InGameContext::Current->SavesController = saves;
    }

    /// Builds the zone; `record` is put in the channel first, as if read from the newest file.
    MiningZoneController& MakeZone(const std::vector<uint16_t>* record = nullptr) {
        if (record != nullptr) {
            MiningZoneSaveData saved;
            saved.CompletedMiningZonesIds = *record;
            // The key must equal the zone's save name, which is the object's name followed by
            // "zns".
            saves->GetSpecificData(MiningZoneController::SAVE_MASK)->AddMiningZone("Quarryzns", saved);
        }
        Engine::SceneObject& zoneObject = Make("Quarry");
        // Kept inactive until the controller is added, so the groups and nodes are complete when
        // the zone wakes.
        zoneObject.SetActive(false);
        Engine::SceneObject& north = Make("North", &zoneObject);
        Engine::SceneObject& south = Make("South", &zoneObject);
        const auto oneOff = [](TestNode& node) { node.restore = false; };
        rocks.push_back(&MakeNode<TestNode>("N0", 10, oneOff, &north));
        MakeNode<TestNode>(
            "Tree", 10, [](TestNode&) {}, &north);
        // Third child of North, behind the tree. The tree holds a place in the group but gets no
        // index, so N1 ends up with index 2 and S0 with 1.
        rocks.push_back(&MakeNode<TestNode>("N1", 10, oneOff, &north));
        rocks.push_back(&MakeNode<TestNode>("S0", 10, oneOff, &south));
        MiningZoneController& zone = zoneObject.AddComponent<MiningZoneController>();
        zoneObject.SetActive(true);
        return zone;
    }

    // Lists the names in the zone's own order, so a node's position here is the index that is
    // saved for it.
    static std::vector<std::string> Names(const MiningZoneController& zone) {
        std::vector<std::string> names;
        for (const Engine::Ref<MainProject::MiningObject>& node : zone.Zones()) {
            names.push_back(node->GetObject().Name());
        }
        return names;
    }

    MainProject::SavesController* saves = nullptr;
    // In order of creation, which differs from the saved indices: `rocks[1]` has index 2 and
    // `rocks[2]` has index 1.
    std::vector<TestNode*> rocks;  // N0, N1, S0
};

TEST_F(MiningZoneControllerTest, OneOffNodesAreNumberedByTheirPlaceInTheirOwnGroup) {
    const MiningZoneController& zone = MakeZone();
    EXPECT_EQ(Names(zone), (std::vector<std::string>{"N0", "S0", "N1"}));
    EXPECT_EQ(zone.GetSaveName(), "Quarryzns");
    EXPECT_EQ(zone.GetMask(), 16);
}

TEST_F(MiningZoneControllerTest, ALoadedRecordSwitchesExactlyItsNodesOffAndGrowsWithTheNextOne) {
    const std::vector<uint16_t> saved = {0, 2, 7};  // 7: a node the zone no longer has
    MiningZoneController& zone = MakeZone(&saved);
    const MainProject::MiningObjectsController registry;
    Step();

    EXPECT_FALSE(rocks[0]->GetObject().IsActiveSelf());  // N0, index 0
    EXPECT_FALSE(rocks[1]->GetObject().IsActiveSelf());  // N1, index 2
    EXPECT_TRUE(rocks[2]->GetObject().IsActiveSelf());   // S0, index 1
    // Four nodes less N0 and N1 leave the tree and S0.
    EXPECT_EQ(registry.MiningObjects.size(), 2u) << "the switched-off rocks left the registry";

    Hit(*rocks[2], 10);
    // The new index goes to the end without sorting, and the unknown 7 is kept. The record grows
    // at the blow itself, with no frame in between.
    EXPECT_EQ(zone.SaveData().CompletedMiningZonesIds, (std::vector<uint16_t>{0, 2, 7, 1}));
    // Copies the record into the save channel, where it is then looked up under the zone's save
    // name.
    zone.UpdateSavableData();
    const MiningZoneSaveData* written =
        saves->GetSpecificData(MiningZoneController::SAVE_MASK)->FindMiningZone("Quarryzns");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->CompletedMiningZonesIds, (std::vector<uint16_t>{0, 2, 7, 1}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MiningZoneControllerTest, WithoutARecordEveryNodeStaysAndEachDeathIsRecordedOnce) {
    MiningZoneController& zone = MakeZone();
    int changes = 0;
    zone.OnChange.Subscribe(this, [&changes] { ++changes; });
    Step();
    for (const TestNode* rock : rocks) {
        EXPECT_TRUE(rock->IsAvailable());
    }
    Hit(*rocks[1], 10);
    Hit(*rocks[1], 10);  // already dead: no second record
    Hit(*rocks[0], 10);
    // Indices stand in order of death: N1 with 2 first, then N0 with 0. The repeated blow on N1
    // adds neither an entry nor a change event.
    EXPECT_EQ(zone.SaveData().CompletedMiningZonesIds, (std::vector<uint16_t>{2, 0}));
    EXPECT_EQ(changes, 2);
    zone.OnChange.UnsubscribeAll(this);
}

}  // namespace
}  // namespace MiningTesting
