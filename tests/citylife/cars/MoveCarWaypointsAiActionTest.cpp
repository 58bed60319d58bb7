/*
 * Checks how the waypoint action picks a car's next point, by putting the car at chosen spots and
 * reading its target and input. MakeRoute lays out the points, StartAction builds a fresh game
 * context and action, and Run advances the world and the action together. A route has to stand
 * before StartAction, because the tests read the closest and next points straight after it, with
 * no frame in between. The car itself is kept across the cases of a table, so its gear and input
 * carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "citylife/cars/MoveCarWaypointsAiAction.h"
#include "citylife/cars/RecordingCar.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using MainProject::AiActionState;
using MainProject::InGameContext;
using MainProject::TransmissionState;
using MainProject::WaypointBase;

/// A route A -> B (-> C), with the way back from B to A; the car starts in neutral.
class MoveCarWaypointsAiActionTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        car = &Make("Car").AddComponent<Testing::RecordingCar>();
        car->gear = TransmissionState::Neutral;
    }
    void TearDown() override {
        // The action was created for the car, so it goes before the base class takes the world
        // down.
        action.reset();
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    void MakeRoute(Engine::Vector3 bAt, bool withC) {
        Engine::SceneObject& route = Make("Route");
        a = &Point(route, "A", {0, 0, 0});
        b = &Point(route, "B", bAt);
        a->AddActiveLink(b);
        // Without C this is B's one link, which makes B a point that leads only back where the car
        // came from.
        b->AddActiveLink(a);
        if (withC) {
            c = &Point(route, "C", bAt + Engine::Vector3(0, 0, 20));
            b->AddActiveLink(c);
        }
        route.AddComponent<MainProject::TrafficRouteController>();
        Make("Traffic").AddComponent<MainProject::TrafficManager>().SetEnabled(false);
    }
    WaypointBase& Point(Engine::SceneObject& route, const char* name, Engine::Vector3 at) {
        Engine::SceneObject& object = Make(name, &route);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<WaypointBase>();
    }
    void StartAction() {
        InGameContext::Current = std::make_unique<InGameContext>();
        action = config.CreateInstance(*car);
        action->Start();
    }
    /// Frames with the action stepped in each.
    void Run(float seconds) {
        // The added half rounds to the nearest whole frame: 0.2 s gives 12 frames even if the
        // product lands just under 12.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            Step();
            action->Update();
        }
    }
    MainProject::MoveCarWaypointsAiAction& Moving() {
        return static_cast<MainProject::MoveCarWaypointsAiAction&>(*action);
    }

    MainProject::MoveCarWaypointsAiActionConfig config;
    std::unique_ptr<MainProject::AiAction> action;
    Testing::RecordingCar* car = nullptr;
    WaypointBase* a = nullptr;
    WaypointBase* b = nullptr;
    WaypointBase* c = nullptr;
};

TEST_F(MoveCarWaypointsAiActionTest,
       TheCarHeadsForTheNextPointAndSwitchesOnlyWhenCloserThanTheChangeDistance) {
    struct Case {
        const char* name;
        float distanceToB;
        bool switches;
    };
    // The limit is strict: at z = 6.1 the car is 3.9 from B and moves on, at z = 6 it is exactly 4
    // away and keeps B.
    const Case cases[] = {{"3.9 from B", 3.9f, true}, {"4 from B", 4.0f, false}, {"far from B", 9.0f, false}};
    MakeRoute({0, 0, 10}, true);
    for (const Case& testCase : cases) {
        car->GetTransform().SetPosition({0, 0, 0});
        StartAction();
        EXPECT_EQ(car->gear, TransmissionState::Drive) << testCase.name;
        EXPECT_EQ(Moving().ClosestPoint(), a) << testCase.name;
        EXPECT_EQ(Moving().NextPoint(), b) << testCase.name;

        car->GetTransform().SetPosition({0, 0, 10 - testCase.distanceToB});
        Run(0.2f);
        EXPECT_EQ(Moving().NextPoint(), testCase.switches ? c : b) << testCase.name;
        EXPECT_EQ(Moving().ClosestPoint(), testCase.switches ? b : a) << testCase.name;
        EXPECT_EQ(action->State(), AiActionState::InProgress) << testCase.name;
    }
}

TEST_F(MoveCarWaypointsAiActionTest, ACarThatMissesThePointGoesOnOnceItIsPastIt) {
    struct Case {
        const char* name;
        Engine::Vector3 at;  ///< B is at (0, 0, 10), the way from A runs north
        bool switches;
    };
    // All three spots are more than 4 from B (6.02, 6.02 and 6.32), so nearness cannot cause the
    // switch. What counts is the position along A to B: z = 9.5 is short of B's 10, while 10.5 and
    // 16 are beyond it.
    const Case cases[] = {{"beside B, short of it", {6, 0, 9.5f}, false},
                          {"wide of B, past it", {6, 0, 10.5f}, true},
                          {"far past B", {-2, 0, 16}, true}};
    MakeRoute({0, 0, 10}, true);
    for (const Case& testCase : cases) {
        car->GetTransform().SetPosition({0, 0, 0});
        StartAction();
        ASSERT_EQ(Moving().NextPoint(), b) << testCase.name;
        car->GetTransform().SetPosition(testCase.at);
        Run(0.2f);
        EXPECT_EQ(Moving().NextPoint(), testCase.switches ? c : b) << testCase.name;
    }
}

TEST_F(MoveCarWaypointsAiActionTest, APointLeadingOnlyBackEndsTheRouteWithTheInputAsItWas) {
    MakeRoute({6, 0, 8}, false);
    car->GetTransform().SetPosition({0, 0, 1});
    StartAction();
    EXPECT_EQ(Moving().NextPoint(), b);
    // From the car to B is (6, 7) with length sqrt(85) = 9.22. Scaled to length 1, z goes to the
    // motor as 0.76 and x to the steer as 0.65.
    EXPECT_NEAR(car->motor, 0.7f / std::sqrt(0.85f), 1e-5f) << "heading (6, 7) to B";
    EXPECT_NEAR(car->steer, 0.6f / std::sqrt(0.85f), 1e-5f);
    car->GetTransform().SetPosition({6, 0, 6});
    Run(0.2f);
    EXPECT_EQ(Moving().NextPoint(), nullptr) << "no U-turn back to A";
    // Taken after the route has run out; 12 more frames must leave exactly this value.
    const float motor = car->motor;
    Run(0.2f);
    EXPECT_EQ(action->State(), AiActionState::IsCompleted);
    EXPECT_EQ(car->motor, motor);
    EXPECT_EQ(car->gear, TransmissionState::Drive);
}

TEST_F(MoveCarWaypointsAiActionTest, WithoutATrafficRouteTheActionWaitsAndLeavesTheCarAlone) {
    // MakeRoute is not called, so there is neither a route nor a traffic manager. That is no
    // failure: 180 frames later the action is still in progress and no error is logged.
    StartAction();
    Run(3.0f);
    EXPECT_EQ(action->State(), AiActionState::InProgress);
    EXPECT_EQ(car->gear, TransmissionState::Neutral);
    EXPECT_EQ(car->motor, 0.0f);
    EXPECT_EQ(car->steer, 0.0f);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
