/*
 * Two fences, one damaged and one switched off, are compared with the structures report as a whole
 * JSON array, first by calling the report function directly and then through the economy section
 * it is registered in.
 */
#include <gtest/gtest.h>

#include "economy/EconomyReport.h"
#include "economy/structures/StructureTestWorld.h"
#include "economy/structures/StructuresReport.h"

namespace StructureTesting {
namespace {

class StructuresReportTest : public StructureTestWorld {};

TEST_F(StructuresReportTest, ListsEveryStructureSwitchedOffOnesTooWithItsHealthAndZone) {
    MainProject::FixableObjectBase& damaged = MakeFence();
    SetHealth(damaged, 40);
    MainProject::FixableObjectBase& stored = MakeFence({10, 0, 0});
    stored.GetObject().SetActive(false);

    const Engine::Json expected = Engine::Json::parse(R"([
        {"name": "Fence", "health": 40.0, "maxHealth": 100.0, "repairZone": true},
        {"name": "Fence", "health": 100.0, "maxHealth": 100.0, "repairZone": false}])");
    EXPECT_EQ(MainProject::StructuresReportArray(), expected);
    // The function is registered before the section is read, so the second check covers the path
    // through the economy report.
    MainProject::SetEconomyStructuresReport(&MainProject::StructuresReportArray);
    EXPECT_EQ(MainProject::EconomyReportSection()["structures"], expected);
}

}  // namespace
}  // namespace StructureTesting
