/*
 * Checks the JSON section that reports each district's waypoints, crossings and hiding spots.
 * Districts wake into the context's manager, which links their crossings, and the report then
 * reads the resulting state. The expected array also fixes the order, which is that of
 * registration.
 */
#include <gtest/gtest.h>

#include <memory>

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "citylife/waypoints/DistrictsReport.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace {

using namespace MainProject;

class DistrictsReportTest : public Testing::TestWorld {
protected:
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    District& MakeDistrict(const char* name, float x, int spots) {
        Engine::SceneObject& root = Make(name);
        root.SetActive(false);
        District& district = root.AddComponent<District>();
        // The point at x is the crossing and the one at x + 5 is a plain waypoint, so a district
        // counts two waypoints and one crossing.
        for (float dx : {0.0f, 5.0f}) {
            Engine::SceneObject& point = Make("Point", &root);
            point.GetTransform().SetPosition({x + dx, 0, 0});
            point.AddComponent<DistrictWaypoint>().SetPedestrianCrossing(dx == 0.0f);
        }
        // With zero spots the group itself is left out, which covers a district that has no hiding
        // controller.
        if (spots > 0) {
            Engine::SceneObject& group = Make("Hiding", &root);
            for (int i = 0; i < spots; ++i) {
                Make("Spot", &group);
            }
            group.AddComponent<HideAndSeekZonesController>();
        }
        root.SetActive(true);
        return district;
    }
};

TEST_F(DistrictsReportTest, EachDistrictShowsItsWaypointsLinksAndSpots) {
    // Asked before any context exists, the report is an empty array and not an error.
    EXPECT_EQ(DistrictsReportSection(), Engine::Json::array());
    InGameContext::Current = std::make_unique<InGameContext>();
    // The crossings of West and East are 10 apart and link, which counts once in both. Far's is 90
    // from East's and stays unlinked.
    District& west = MakeDistrict("West", 0, 3);
    MakeDistrict("East", 10, 0);
    MakeDistrict("Far", 100, 1);
    Testing::FakeUnit& hider = Make("Hider").AddComponent<Testing::FakeUnit>();
    // One of West's three spots is taken, so its free count drops to 2 while its total stays 3.
    west.HideAndSeekZonesController->OccupyZone(west.HideAndSeekZonesController->AllZones()[0].get(), &hider);

    EXPECT_EQ(DistrictsReportSection(), Engine::Json::parse(R"([
        {"name": "West", "waypoints": 2, "crossings": 1, "linkedCrossings": 1, "hidingSpots": 3, "freeSpots": 2},
        {"name": "East", "waypoints": 2, "crossings": 1, "linkedCrossings": 1, "hidingSpots": 0, "freeSpots": 0},
        {"name": "Far", "waypoints": 2, "crossings": 1, "linkedCrossings": 0, "hidingSpots": 1, "freeSpots": 1}
    ])"));
}

}  // namespace
