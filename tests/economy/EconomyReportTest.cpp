/*
 * Sets up a paid zone, an unpaid zone and a switched-off factory, then checks that the economy
 * report lists all of them with their state.
 */
#include <gtest/gtest.h>

#include "economy/EconomyReport.h"
#include "economy/building/BuildTestWorld.h"

namespace BuildTesting {
namespace {

using Info = MainProject::Factory::ProductionInfo;

class EconomyReportTest : public BuildTestWorld {};

TEST_F(EconomyReportTest, ListsZonesAndFactoriesSwitchedOffOnesToo) {
    SetCount(CurrencyType::Money, 4);
    MainProject::BuildableZone& paid =
        MakeZone("Camp", {MainProject::BuildableInfo{CurrencyType::Money, 1, {}}});
    // Nothing is paid here, so the report must add both prices across currencies: 10 + 5 = 15
    // remaining.
    MakeZone("Shed", {MainProject::BuildableInfo{CurrencyType::Money, 10, {}},
                      MainProject::BuildableInfo{CurrencyType::Wood, 5, {}}});
    Engine::SceneObject& mill = Make("Mill");
    mill.SetActive(false);
    TestFactory& factory = mill.AddComponent<TestFactory>();
    // Two inputs, so the report shows two stocks, both still 0.
    factory.inInfos = {Info{CurrencyType::Wood, 1, 10}, Info{CurrencyType::Scrap, 1, 10}};
    Step();
    Enter(paid);
    // One second of frames lets the price of 1 be paid, after which the zone is completed and
    // inactive.
    Step(Frames(1.0f));

    const Engine::Json section = MainProject::EconomyReportSection();
    EXPECT_EQ(section["buildZones"], Engine::Json::parse(R"([
        {"name": "Campsrrbrz", "active": false, "completed": true, "remaining": 0},
        {"name": "Shedsrrbrz", "active": true, "completed": false, "remaining": 15}])"));
    EXPECT_EQ(section["factories"], Engine::Json::parse(R"([
        {"name": "Millfct", "active": false, "stocks": [0, 0], "pile": 0, "working": false}])"));
    EXPECT_TRUE(section["campFires"].is_array());
    EXPECT_TRUE(section["structures"].is_array());
}

}  // namespace
}  // namespace BuildTesting
