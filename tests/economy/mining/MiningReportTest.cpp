/*
 * Checks the report on a zone with one node mined for good and one left whole. The zone object
 * stays inactive until its nodes and controller are in place, then one blow and a wait produce the
 * state that the JSON section must show.
 */
#include <gtest/gtest.h>

#include "economy/mining/MiningReport.h"
#include "economy/mining/MiningZoneController.h"
#include "economy/mining/NodeTestWorld.h"

namespace MiningTesting {
namespace {

class MiningReportTest : public NodeTestWorld {};

TEST_F(MiningReportTest, ListsEveryNodeSwitchedOffOnesTooAndEveryZoneWithItsMinedIndices) {
    Engine::SceneObject& zoneObject = Make("Pit");
    zoneObject.SetActive(false);
    TestNode& gone = MakeNode<TestNode>(
        "Gone", 10, [](TestNode& node) { node.restore = false; }, &zoneObject);
    MakeNode<TestNode>(
        "Kept", 30, [](TestNode&) {}, &zoneObject);
    zoneObject.AddComponent<MainProject::MiningZoneController>();
    zoneObject.SetActive(true);
    Step();
    Hit(gone, 10);
    // Long enough for the shrink to end and the object to switch off, which gives `active` false.
    Step(Frames(1.1f));

    const Engine::Json section = MainProject::MiningReportSection();
    ASSERT_EQ(section["nodes"].size(), 2u);
    EXPECT_EQ(section["nodes"][0],
              (Engine::Json{{"name", "Gone"}, {"active", false}, {"available", false}, {"health", 0.0}}));
    EXPECT_EQ(section["nodes"][1],
              (Engine::Json{{"name", "Kept"}, {"active", true}, {"available", true}, {"health", 30.0}}));
    // Only the node that does not restore is numbered, so its index is 0.
    EXPECT_EQ(section["zones"], (Engine::Json::array({{{"name", "Pitzns"}, {"mined", {0}}}})));
}

}  // namespace
}  // namespace MiningTesting
