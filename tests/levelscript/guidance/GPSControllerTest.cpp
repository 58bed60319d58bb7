/*
 * Builds a small one-way street of four waypoints and checks which route the guide finds along it
 * and where it puts the marker that the arrow follows. Build lays out the street and adds the
 * guide; a test then places the target and the player and starts the guidance, which finds a route
 * between the waypoints nearest to them. Stepping a frame updates the marker, so each check of its
 * position comes after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "citylife/waypoints/WaypointBase.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/DestinationArrow.h"
#include "levelscript/guidance/GPSController.h"
#include "levelscript/guidance/GuidanceWorld.h"

namespace {

using MainProject::GPSController;
using MainProject::WaypointBase;

/// A street bend: A (0,0,0) -> B (10,0,0) -> C (10,0,10) -> D (10,0,20), one way, under a route guide.
class GPSControllerTest : public Testing::GuidanceWorld {
protected:
    void Build(float sqrDistanceToNextPoint) {
        Engine::SceneObject& root = Make("Route");
        const Engine::Vector3 at[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, 20}};
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            Engine::SceneObject& point = Make(names[i], &root);
            point.GetTransform().SetPosition(at[i]);
            points.push_back(&point.AddComponent<WaypointBase>());
        }
        // Links each point to the next and none back, so D cannot lead to A.
        for (int i = 0; i + 1 < 4; ++i)
            points[static_cast<size_t>(i)]->AddActiveLink(points[static_cast<size_t>(i + 1)]);
        gps = &root.AddComponent<GPSController>();
        gps->checkRebuildDelay = 1000;  // one route for the whole test
        // A squared distance, so 60 means about 7.75 m, and 0 keeps a waypoint from being reached.
        gps->sqrDistanceToNextPoint = sqrDistanceToNextPoint;
        target = &Make("Target").GetTransform();
        Step();
    }
    // Joins the waypoint names in route order, as in "ABCD"; an empty string means no route.
    std::string Route() const {
        std::string names;
        for (const std::string& name : gps->RouteNames())
            names += name;
        return names;
    }

    std::vector<WaypointBase*> points;
    GPSController* gps = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(GPSControllerTest, TheMarkerTurnsFromTheNextWaypointTowardTheOneAfter) {
    struct Case {
        const char* name;
        Engine::Vector3 player;  // where the player stands once the route is built from A
        Engine::Vector3 marker;
    };
    // The marker is the player's position plus a blend, by k, of the unit vectors toward B and
    // toward C. Half way, at (5,0,0), these are (1,0,0) and (0.4472,0,0.8944); their mean is
    // (0.7236,0,0.4472), which gives the marker below. The blend is not brought back to length 1,
    // so it is a little under a metre there.
    const Case cases[] = {
        {"at A: k = 0, a metre toward B", {0, 0, 0}, {1, 0, 0}},
        {"half way: k = 0.5", {5, 0, 0}, {5.7236f, 0, 0.4472f}},
        {"at B: k = 1, a metre toward C", {10, 0, 0}, {10, 0, 1}},
        {"behind B in line with C: both directions agree", {10, 0, -5}, {10, 0, -4}},
    };
    Build(0);  // never counts B as reached, so the first leg stays current
    target->SetPosition({10, 0, 21});
    // The player must stand at A before the start, since the route begins at the waypoint nearest
    // to it.
    MovePlayer({0, 0, 0});
    gps->StartGPSToTransfrom(target);
    ASSERT_EQ(Route(), "ABCD");
    for (const Case& c : cases) {
        MovePlayer(c.player);
        Step();
        const Engine::Vector3 marker = gps->Marker()->Position();
        EXPECT_NEAR(marker.x, c.marker.x, 1e-3f) << c.name;
        EXPECT_NEAR(marker.y, c.marker.y, 1e-3f) << c.name;
        EXPECT_NEAR(marker.z, c.marker.z, 1e-3f) << c.name;
    }
}

TEST_F(GPSControllerTest, NearTheRouteEndTheMarkerSitsOnTheTargetWaypoint) {
    struct Case {
        const char* name;
        Engine::Vector3 player;
        const char* route;
    };
    // The player is 1 m from C in the first case and 1 m from D in the second, which decides where
    // each route begins. The target is at z = 21, so a marker at z = 20 sits on D and not on the
    // target itself.
    const Case cases[] = {
        {"two waypoints left", {10, 0, 9}, "CD"},
        {"the target at the player's nearest waypoint", {11, 0, 20}, "D"},
    };
    Build(60);
    target->SetPosition({10, 0, 21});
    for (const Case& c : cases) {
        MovePlayer(c.player);
        // Starting again finds a new route at once, although the rebuild delay is far too long to
        // do so.
        gps->StartGPSToTransfrom(target);
        EXPECT_EQ(Route(), c.route) << c.name;
        Step();
        EXPECT_EQ(gps->Marker()->Position(), Engine::Vector3(10, 0, 20)) << c.name;
    }
}

TEST_F(GPSControllerTest, WalkingTheRouteMovesOnAtEachWaypointAndRebuildsFromTheNearest) {
    Build(60);
    // 0.3 s is 18 frames, so the 20 stepped below include a rebuild.
    gps->checkRebuildDelay = 0.3f;
    target->SetPosition({10, 0, 21});
    gps->StartGPSToTransfrom(target);
    EXPECT_EQ(Route(), "ABCD");
    MovePlayer({7, 0, 0});  // within 7.7 m of B
    Step();
    EXPECT_EQ(gps->ActivePointIndex(), 1);
    // 4 m from C and 6 m from B, so the rebuilt route starts at C.
    MovePlayer({10, 0, 6});
    Step(20);  // past a rebuild: the route now starts at the nearest waypoint
    EXPECT_EQ(Route(), "CD");
    EXPECT_EQ(gps->Marker()->Position(), Engine::Vector3(10, 0, 20));
}

TEST_F(GPSControllerTest, WithoutARouteTheMarkerStaysAndStoppingHidesTheArrow) {
    Build(60);
    target->SetPosition({0, 0, -1});  // nearest A, behind the player: links lead one way
    MovePlayer({10, 0, 20});
    gps->StartGPSToTransfrom(target);
    EXPECT_EQ(Route(), "");
    Step(5);
    EXPECT_EQ(gps->Marker()->Position(), Engine::Vector3(0, 0, 0)) << "left where the start put it";

    MainProject::DestinationArrow* arrow = MainProject::InGameContext::Current->ArrowController->Arrow();
    ASSERT_NE(arrow, nullptr) << "the shipped arrow template";
    // The arrow is shown even without a route, and it follows the marker, not the target.
    EXPECT_TRUE(arrow->IsShowed());
    EXPECT_EQ(arrow->Target(), gps->Marker());
    gps->StopGPSToTransform();
    Step();
    EXPECT_FALSE(arrow->IsShowed());
    EXPECT_EQ(gps->Target(), nullptr);
}

TEST_F(GPSControllerTest, TwoWaypointsOnOneSpotGiveNoTurnRatherThanNaN) {
    Build(0);
    // Moved before the start, so the first leg has length zero and offers nothing to divide by
    // when working out k.
    points[1]->GetTransform().SetPosition({0, 0, 0});  // B on A
    target->SetPosition({10, 0, 21});
    MovePlayer({0, 0, 0});
    gps->StartGPSToTransfrom(target);
    MovePlayer({0, 0, 3});
    Step();
    const Engine::Vector3 marker = gps->Marker()->Position();
    // From z = 3 the unit vector toward B is (0,0,-1), hence z = 2. Any share of the direction
    // toward C would push x above 0.
    EXPECT_EQ(marker, Engine::Vector3(0, 0, 2)) << "k = 0: a metre toward B";
}

}  // namespace
