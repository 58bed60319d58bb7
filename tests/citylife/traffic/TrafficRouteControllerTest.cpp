/*
 * Checks which waypoints a route collects from the objects below it and which one it names as
 * nearest to a position. Points are placed before the controller is added, since the route is
 * expected to hold them right away. The second test then swaps the collected list for a given one
 * and for an empty one.
 */
#include <gtest/gtest.h>

#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using MainProject::TrafficRouteController;
using MainProject::WaypointBase;

class TrafficRouteControllerTest : public Testing::TestWorld {
protected:
    WaypointBase& Point(const char* name, Engine::SceneObject* parent, Engine::Vector3 at) {
        Engine::SceneObject& object = Make(name, parent);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<WaypointBase>();
    }
};

TEST_F(TrafficRouteControllerTest, TheRouteTakesItsActiveWaypointsInHierarchyOrderAndFindsTheNearest) {
    Engine::SceneObject& root = Make("Route");
    WaypointBase& first = Point("First", &root, {10, 0, 0});
    Engine::SceneObject& street = Make("Street", &root);
    WaypointBase& nested = Point("Nested", &street, {0, 0, 10});
    WaypointBase& hidden = Point("Hidden", &root, {1, 0, 1});
    // Switched off before the controller is added, so the route leaves it out.
    hidden.GetObject().SetActive(false);
    WaypointBase& last = Point("Last", &root, {-10, 0, 0});
    const TrafficRouteController& route = root.AddComponent<TrafficRouteController>();
    // The order is depth first: Nested comes before Last although it sits one level deeper. Going
    // level by level would give First, Last, Nested.
    ASSERT_EQ(route.Waypoints().size(), 3u);
    EXPECT_EQ(route.Waypoints()[0], &first);
    EXPECT_EQ(route.Waypoints()[1], &nested);
    EXPECT_EQ(route.Waypoints()[2], &last);

    struct Case {
        const char* name;
        Engine::Vector3 from;
        const WaypointBase* expected;
    };
    // Ties go to the earlier waypoint. From the origin all three are 10 away, and from (1, 0, 1)
    // First and Nested are both about 9.06 away, so First wins twice.
    const Case cases[] = {
        {"at a point", {0, 0, 10}, &nested},
        {"nearer the last", {-4, 0, 0}, &last},
        {"tie between first and last", {0, 0, 0}, &first},
        {"beside the inactive point", {1, 0, 1}, &first},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(route.GetClosestWayPoint(c.from), c.expected) << c.name;
    }
}

TEST_F(TrafficRouteControllerTest, GivenWaypointsReplaceTheRouteAndAnEmptyRouteHasNoNearest) {
    Engine::SceneObject& root = Make("Route");
    Point("Child", &root, {0, 0, 0});
    WaypointBase& elsewhere = Point("Elsewhere", nullptr, {5, 0, 5});
    TrafficRouteController& route = root.AddComponent<TrafficRouteController>();
    route.SetWaypoints({&elsewhere});
    // Child sits exactly at the asked position, yet the answer is a point about 7.1 away and
    // outside the route object: the given list replaces the collected one.
    EXPECT_EQ(route.GetClosestWayPoint({0, 0, 0}), &elsewhere);

    route.SetWaypoints({});
    EXPECT_EQ(route.GetClosestWayPoint({0, 0, 0}), nullptr);
}

}  // namespace
