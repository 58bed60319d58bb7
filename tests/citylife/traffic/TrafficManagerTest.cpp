/*
 * Checks where the traffic places cars around the player, when it removes them and what it does
 * without templates or a route. A test first lays its points, then calls Traffic(), which builds
 * the route controller, the manager and the level context in that order. After that it either
 * steps frames or calls SpawnCars and DisableInactiveCars directly, which makes the number of
 * checks exact. Results are read from the manager's active cars and from the logged errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "citylife/MovingUnit.h"
#include "citylife/ai/AiFakes.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/CarObject.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "frame/helpers/VisibleTargetHelper.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/control/UserUnitController.h"

namespace {

using MainProject::CarObject;
using MainProject::InGameContext;
using MainProject::TrafficManager;
using MainProject::WaypointBase;

/// A level with a car template, a player standing at the origin and a camera beside the player
/// looking north (+z): points south of the player are out of sight.
class TrafficManagerTest : public Testing::TestWorld {
protected:
    // The template file has to be written before it is loaded. The route object stays without its
    // controller here, because the tests have yet to put points under it.
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/TestCar", R"({"type": "Template", "root": {"name": "TestCar",
            "components": [{"type": "CarObject"}]}})");
        carTemplate = Engine::AssetDatabase::Load<Engine::Template>("templates/TestCar");
        ASSERT_NE(carTemplate, nullptr);
        Engine::SceneObject& cameraObject = Make("Camera");
        cameraObject.GetTransform().SetPosition({0, 2, 0});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->IsMain = true;
        Engine::SceneObject& body = Make("Player");
        player = &body.AddComponent<Testing::MovingUnit>();
        route = &Make("Route");
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    WaypointBase& Point(Engine::Vector3 at) {
        Engine::SceneObject& object = Make("Point", route);
        object.GetTransform().SetPosition(at);
        WaypointBase& point = object.AddComponent<WaypointBase>();
        points.push_back(&point);
        return point;
    }
    /// Each point leads to the one after it, the last to the first.
    void LinkInOrder() {
        // The modulo closes the loop: with 36 points, index 35 links to (35 + 1) % 36 = 0.
        for (size_t index = 0; index < points.size(); ++index) {
            points[index]->AddActiveLink(points[(index + 1) % points.size()]);
        }
    }
    /// The route and the traffic, with the level context around them; the traffic's first frame has
    /// not run yet.
    TrafficManager& Traffic(bool withTemplate = true) {
        // The controller is added once the points are in place, so that it finds them below the
        // route.
        route->AddComponent<MainProject::TrafficRouteController>();
        traffic = &Make("Traffic").AddComponent<TrafficManager>();
        if (withTemplate) {
            traffic->SetCarsTemplates({Engine::TemplateRef<CarObject>{carTemplate}});
        }
        brain.Actions = {&drive};
        traffic->SetCarBrainConfig(&brain);
        // The context is made after the manager because it takes the level's traffic as it is
        // made, and the player can be set as target only once the context exists.
        InGameContext::Current = std::make_unique<InGameContext>();
        InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
        return *traffic;
    }
    std::vector<Engine::Vector3> CarPositions() const {
        std::vector<Engine::Vector3> positions;
        for (const TrafficManager::CarInfo& info : traffic->ActiveCars()) {
            positions.push_back(info.Car->transform().Position());
        }
        return positions;
    }
    bool HasCarAt(Engine::Vector3 at) const {
        for (const Engine::Vector3& position : CarPositions()) {
            // The comparison uses the squared distance, so 1e-4 means within 0.01 of the point.
            if ((position - at).SqrMagnitude() < 1e-4f) {
                return true;
            }
        }
        return false;
    }
    /// The player and the camera move together.
    void MovePlayer(Engine::Vector3 to) {
        player->GetTransform().SetPosition(to);
        camera->GetTransform().SetPosition(to + Engine::Vector3(0, 2, 0));
    }

    Testing::ContentFolder content;
    const Engine::Template* carTemplate = nullptr;
    Testing::ScriptedActionConfig drive{"Drive"};
    MainProject::BrainConfig brain;
    Engine::Camera* camera = nullptr;
    Testing::MovingUnit* player = nullptr;
    Engine::SceneObject* route = nullptr;
    std::vector<WaypointBase*> points;
    TrafficManager* traffic = nullptr;
};

TEST_F(TrafficManagerTest, TheLevelStartsWithCarsOutOfSightApartFromEachOtherHeadingAlongTheRoute) {
    // The points form a circle of radius 25, one every 10 degrees: index 0 lies north, index 9
    // east. Neighbours are about 4.4 apart, so cars 15 apart need at least four points between one
    // and the next (three give 12.9, four give 17.1).
    for (int index = 0; index < 36; ++index) {
        const float angle = static_cast<float>(index) * 10.0f * 3.14159265f / 180.0f;
        Point({25.0f * std::sin(angle), 0, 25.0f * std::cos(angle)});
    }
    LinkInOrder();
    Traffic();
    Step(3);
    const std::vector<Engine::Vector3> positions = CarPositions();
    ASSERT_GE(positions.size(), 2u);
    EXPECT_LE(positions.size(), 6u);
    for (size_t index = 0; index < positions.size(); ++index) {
        EXPECT_FALSE(
            Helpers::VisibleTargetHelper::IsPositionVisible(camera, positions[index], {-0.2f, 1.2f}));
        for (size_t other = index + 1; other < positions.size(); ++other) {
            // 225 is 15 squared, the least distance between two cars.
            EXPECT_GE((positions[index] - positions[other]).SqrMagnitude(), 225.0f);
        }
    }
    for (const TrafficManager::CarInfo& info : traffic->ActiveCars()) {
        const CarObject* car = dynamic_cast<const CarObject*>(info.Car.Get());
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->CurrentBrain(), &brain);
        // Clockwise seen from above: the next point lies to the car's right of the centre line.
        const Engine::Vector3 outward = car->transform().Position().Normalized();
        // The next point is 10 degrees further on, so the chord towards it turns 5 degrees inward
        // from the tangent. The dot product is then about -0.087, which the tolerance of 0.1 has
        // to let through.
        EXPECT_NEAR(Engine::Vector3::Dot(car->transform().Forward(), outward), 0.0f, 0.1f);
        EXPECT_NEAR(car->transform().Forward().y, 0.0f, 1e-4f);
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TrafficManagerTest, OnlyWaypointsAtAModerateDistanceAndOutOfSightTakeCars) {
    struct Case {
        const char* name;
        Engine::Vector3 at;
        bool used;
    };
    // The pairs bracket both limits of the distance: 17 is too near and 20 is enough, 36 is still
    // allowed and 38 is too far. The three points expected to take cars lie more than 25 apart, so
    // the spacing between cars does not rule them out.
    const Case cases[] = {
        {"17 away, behind", {0, 0, -17}, false},  {"20 away, behind", {-20, 0, -1}, true},
        {"38 away, behind", {27, 0, -27}, false}, {"36 away, behind", {-25, 0, -26}, true},
        {"20 away, in view", {0, 0, 20}, false},  {"30 away, behind", {21, 0, -21.5f}, true},
    };
    for (const Case& c : cases) {
        Point(c.at);
    }
    // Six cars are asked for while three points qualify, so a point left empty was refused and not
    // merely left over.
    Traffic().SpawnCars(6);
    for (const Case& c : cases) {
        EXPECT_EQ(HasCarAt(c.at), c.used) << c.name;
    }
}

TEST_F(TrafficManagerTest, AFastPlayerGetsCarsAheadAndLosesThemBehind) {
    struct Case {
        const char* name;
        Engine::Vector3 at;
        bool used;
    };
    // Driving south at 12: the reference point is 30 south of the player.
    const Case cases[] = {
        {"52 ahead", {0, 0, -52}, true},
        {"20 ahead", {0, 0, -20}, false},
        {"30 ahead beside the road", {-21, 0, -30}, true},
        {"20 behind", {-20, 0, 5}, false},
    };
    for (const Case& c : cases) {
        Point(c.at);
    }
    player->move.velocity = {0, 0, -12};
    Traffic().SpawnCars(6);
    EXPECT_EQ(traffic->UserPosition(), Engine::Vector3(0, 0, -30));
    for (const Case& c : cases) {
        EXPECT_EQ(HasCarAt(c.at), c.used) << c.name;
    }
}

TEST_F(TrafficManagerTest, FarCarsGoOneACheckAfterFiveChecksOutOfRangeAndNeverWhileInView) {
    Point({-20, 0, -5});
    Point({20, 0, -5});
    Point({0, 0, -25});
    Traffic().SpawnCars(6);
    ASSERT_EQ(traffic->ActiveCars().size(), 3u);
    MovePlayer({0, 0, 200});
    struct Check {
        size_t left;  ///< cars after the check
    };
    // All three cars go out of range together. Four checks merely count, the fifth removes the
    // first car, and the other two, already past the count, follow at one per check.
    const Check checks[] = {{3}, {3}, {3}, {3}, {2}, {1}, {0}};
    for (size_t check = 0; check < std::size(checks); ++check) {
        traffic->DisableInactiveCars();
        EXPECT_EQ(traffic->ActiveCars().size(), checks[check].left) << "check " << check + 1;
    }

    traffic->SpawnCars(6);
    EXPECT_EQ(traffic->ActiveCars().size(), 0u) << "every point is out of range";
    MovePlayer({0, 0, 0});
    // One car is enough here, and whichever of the three points it takes lies in front of the
    // camera used below.
    traffic->SpawnCars(1);
    ASSERT_EQ(traffic->ActiveCars().size(), 1u);
    // The player runs off south while the camera stays, looking at the car.
    player->GetTransform().SetPosition({0, 0, -300});
    // From z = -60 looking north the camera has the car ahead of it, at most about 20 degrees to
    // the side, while the player is at least 275 away.
    camera->GetTransform().SetPosition({0, 2, -60});
    for (int check = 0; check < 20; ++check) {
        traffic->DisableInactiveCars();
    }
    EXPECT_EQ(traffic->ActiveCars().size(), 1u) << "in view";
    camera->GetTransform().SetEulerAngles({0, 180, 0});
    // A single check suffices after the turn, so the checks out of range went on counting while
    // the car was in view; being seen merely held back the removal.
    traffic->DisableInactiveCars();
    EXPECT_EQ(traffic->ActiveCars().size(), 0u) << "looked away";
}

TEST_F(TrafficManagerTest, WithoutCarTemplatesNothingIsPlacedAndOneErrorIsLogged) {
    Point({-20, 0, -5});
    Traffic(false);
    // Sixty frames and one direct call all meet the missing templates, yet the log must hold a
    // single error.
    Step(60);
    traffic->SpawnCars(3);
    EXPECT_TRUE(traffic->ActiveCars().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("carsTemplates"), std::string::npos);
}

TEST_F(TrafficManagerTest, WithoutARouteTheTrafficIsOffSilently) {
    // Traffic() is bypassed, so no route controller and no level context exist. The templates are
    // given, which leaves the missing route as the reason for the manager to switch itself off.
    traffic = &Make("Traffic").AddComponent<TrafficManager>();
    traffic->SetCarsTemplates({Engine::TemplateRef<CarObject>{carTemplate}});
    Step(120);
    EXPECT_FALSE(traffic->IsEnabled());
    EXPECT_EQ(traffic->TrafficRouteController(), nullptr);
    EXPECT_TRUE(traffic->ActiveCars().empty());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
