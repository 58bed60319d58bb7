/*
 * Lets two demo citizens walk for 40 simulated seconds over two linked districts and checks the
 * route they take. SetUp lays the ground, builds both waypoint triangles and adds the navigation
 * surface last. The test then follows each walker's destination frame by frame, requiring that
 * each new one is linked from the one before and that no walker's centre enters a house. At the
 * end each list of visited waypoints must be long enough and include one from the east district.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "support/ShippedContentWorld.h"
#include "units/control/UserUnitController.h"
#include "units/demo/UnitWanderDemo.h"

namespace Testing {
namespace {

using Engine::Vector3;
using MainProject::District;
using MainProject::DistrictWaypoint;
using MainProject::InGameContext;
using MainProject::WaypointBase;
using MainProject::UnitPart::UnitWanderDemo;

constexpr int FRAMES = 40 * 60;  // 40 s of 1/60 s frames
// Used both for the house's collider and for the check in Inside, so the two cannot drift apart.
constexpr float HOUSE_HALF = 0.75f;

/// Two small districts side by side on a baked ground, each a triangle of waypoints round a house,
/// their crossings 8 m apart; the demo's citizens start west of the first.
class UnitWanderDemoTest : public ShippedLevelWorld {
protected:
    void SetUp() override {
        ShippedLevelWorld::SetUp();
        InGameContext::Current->UserUnitController->SetEnabled(false);
        Engine::SceneObject& ground = Make("Ground");
        // The box is 1 thick and centred at -0.5, so its top lies at height 0, where the waypoints
        // are.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
        west = &MakeDistrict("West", 0);
        east = &MakeDistrict("East", 8);
        // Comes after the ground and both houses, as a bake can only take in what is already
        // there.
        Make("NavMesh").AddComponent<Engine::NavMeshSurface>();
    }

    /// A triangle with its crossing at (x, 0), pointing east for the west one and west for the east one.
    District& MakeDistrict(const std::string& name, float x) {
        // Mirrors the triangle. West (x = 0) gets corners (0, 0), (-5, 5) and (-5, -5); east (x =
        // 8) gets (8, 0), (13, 5) and (13, -5), so only the crossings face each other.
        const float side = x == 0 ? 1.0f : -1.0f;
        Engine::SceneObject& root = Make(name);
        // Kept inactive until the points, links and house are complete, so that the district does
        // not wake half built.
        root.SetActive(false);
        District& district = root.AddComponent<District>();
        const Vector3 corners[] = {{x, 0, 0}, {x - 5 * side, 0, 5}, {x - 5 * side, 0, -5}};
        std::vector<DistrictWaypoint*> points;
        for (const Vector3& corner : corners) {
            Engine::SceneObject& object = Make(name + std::to_string(points.size()), &root);
            object.GetTransform().SetPosition(corner);
            points.push_back(&object.AddComponent<DistrictWaypoint>());
        }
        points[0]->SetPedestrianCrossing(true);
        points[0]->Weight = 4;  // walkers at a crossing mostly cross
        // Each point links only to the next, 0 to 1 to 2 and back to 0; the automatic back links
        // open the ring in the other direction too.
        for (size_t i = 0; i < points.size(); ++i) {
            points[i]->AutoAddBackLink = true;
            points[i]->SetLinkedPoints({Engine::Ref<WaypointBase>(points[(i + 1) % points.size()])});
        }
        Engine::SceneObject& house = Make(name + "House", &root);
        // The west house is centred at x = -3.3 and covers -4.05 to -2.55, inside the triangle.
        // Centre height 1 with a height of 2 stands it on the ground.
        house.GetTransform().SetPosition({x - 3.3f * side, 1, 0});
        house.AddComponent<Engine::BoxCollider>().Size = {2 * HOUSE_HALF, 2, 2 * HOUSE_HALF};
        houses.push_back(house.GetTransform().Position());
        root.SetActive(true);
        return district;
    }

    // A flat check on x and z that ignores height and the walker's own width. A point exactly on a
    // wall does not count as inside.
    bool Inside(const Vector3& point) const {
        for (const Vector3& house : houses) {
            if (std::fabs(point.x - house.x) < HOUSE_HALF && std::fabs(point.z - house.z) < HOUSE_HALF) {
                return true;
            }
        }
        return false;
    }

    District* west = nullptr;
    District* east = nullptr;
    std::vector<Vector3> houses;
};

TEST_F(UnitWanderDemoTest, CitizensWalkFromWaypointToWaypointAndCrossIntoTheNextDistrict) {
    // The rest of the test depends on this link between the two crossings, so it stops here if the
    // districts did not find each other.
    ASSERT_EQ(west->GetPedestrianPoints().at(0)->CustomLink(), east->GetPedestrianPoints().at(0));
    // A fixed seed keeps the random choice of waypoints repeatable.
    Engine::Random::SetSeed(5);
    Engine::SceneObject& object = Make("Demo");
    // Inactive while count and radius are read, so that the demo wakes with them already set.
    object.SetActive(false);
    object.GetTransform().SetPosition({-8, 0, 4});
    UnitWanderDemo& demo = object.AddComponent<UnitWanderDemo>();
    Engine::ReadContext read("test");
    Engine::ReadFields(demo, Engine::Json::parse(R"({"count": 2, "radius": 1})"), read);
    object.SetActive(true);
    Step(2);
    ASSERT_EQ(demo.Walkers().size(), 2u);

    for (size_t i = 0; i < demo.Walkers().size(); ++i) {
        SCOPED_TRACE("walker " + std::to_string(i));
        // From (-8, 4) the corner (-5, 5) is about 3.2 away and the others about 9. A start radius
        // of 1 cannot change which is nearest.
        EXPECT_EQ(demo.Destination(i), west->Waypoints[1].Get()) << "first the nearest waypoint";
    }
    std::vector<std::vector<const WaypointBase*>> visited(demo.Walkers().size());
    for (int frame = 0; frame < FRAMES; ++frame) {
        Step();
        for (size_t i = 0; i < demo.Walkers().size(); ++i) {
            const WaypointBase* destination = demo.Destination(i);
            // Records a destination only when it changes, so the list is the route and not one
            // entry per frame.
            if (visited[i].empty() || visited[i].back() != destination) {
                // Each new destination is a neighbour the last one leads to.
                if (!visited[i].empty()) {
                    EXPECT_TRUE(visited[i].back()->LeadsTo(destination)) << "walker " << i;
                }
                visited[i].push_back(destination);
            }
            // Checked in each frame, since a walker cutting through a house would be inside it
            // only briefly.
            ASSERT_FALSE(Inside(demo.Walkers()[i]->GetTransform().Position())) << "walker " << i;
        }
    }
    for (size_t i = 0; i < visited.size(); ++i) {
        SCOPED_TRACE("walker " + std::to_string(i));
        EXPECT_GE(visited[i].size(), 5u) << "walks on from waypoint to waypoint";
        bool crossed = false;
        for (const WaypointBase* point : visited[i]) {
            // A waypoint of another kind casts to null and is then simply not found among the east
            // ones.
            const auto* districtPoint = dynamic_cast<const DistrictWaypoint*>(point);
            crossed |= std::find(east->Waypoints.begin(), east->Waypoints.end(), districtPoint) !=
                       east->Waypoints.end();
        }
        EXPECT_TRUE(crossed) << "reaches the next district";
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
