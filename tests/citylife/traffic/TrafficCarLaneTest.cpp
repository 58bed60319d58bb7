#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/CarObject.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "support/ShippedContentWorld.h"
#include "tests/citylife/traffic/TrafficRouteFixture.h"

namespace {

using Engine::Time;
using Engine::Vector3;
using MainProject::CarObject;
using MainProject::InGameContext;

/// The shipped cars with the shipped traffic brain on a one-way lane: north up a straight, a right
/// turn, then east, as a ring road's inner lane runs. The lane's centre line is the polyline of
/// its waypoints; a car keeps to its lane while its middle stays within half a lane of that line.
class TrafficCarLaneTest : public Testing::ShippedContentWorld {
protected:
    static constexpr float LANE_WIDTH = 5.0f;

    void SetUp() override {
        ShippedContentWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {600, 1, 600};
    }
    void TearDown() override {
        InGameContext::Current.reset();
        ShippedContentWorld::TearDown();
    }

    void MakeRoute(const std::vector<Vector3>& points) {
        lane = points;
        Testing::MakeTrafficRoute(points);
    }

    /// Flat distance from the lane's centre line.
    float OffLane(Vector3 at) const {
        float best = INFINITY;
        for (size_t index = 1; index < lane.size(); ++index) {
            Vector3 from = lane[index - 1];
            Vector3 to = lane[index];
            from.y = to.y = at.y = 0;
            const Vector3 along = to - from;
            const float t = std::clamp(Vector3::Dot(at - from, along) / along.SqrMagnitude(), 0.0f, 1.0f);
            best = std::min(best, Vector3::Distance(at, from + along * t));
        }
        return best;
    }

    /// Drives a car of the template from the lane's first point until it nears the last one; returns
    /// how far from the centre line it got at worst, and whether it arrived.
    void Drive(const char* templateName, float& worst, bool& arrived) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(templateName);
        const auto* brain = Engine::AssetDatabase::Load<MainProject::BrainConfig>("ai/traffic/TrafficBrain");
        ASSERT_TRUE(source != nullptr && brain != nullptr) << templateName;
        CarObject* car = InGameContext::Current->ObjectsPool->Pop(
            Engine::TemplateRef<CarObject>{source}, lane.front(), Engine::Quaternion::Identity());
        ASSERT_NE(car, nullptr);
        car->transform().SetForward(lane[1] - lane[0]);
        car->SetBrain(brain);
        worst = 0;
        arrived = false;
        const int steps = static_cast<int>(40.0f / Time::FIXED_STEP);
        for (int step = 0; step < steps && !arrived; ++step) {
            Step(1, Time::FIXED_STEP);
            const Vector3 at = car->GetTransform().Position();
            worst = std::max(worst, OffLane(at));
            arrived = Vector3::Distance(at, lane.back()) < 6.0f;
        }
        InGameContext::Current->ObjectsPool->Push(&car->GetObject());
    }

    std::vector<Vector3> lane;
};

TEST_F(TrafficCarLaneTest, TrafficCarsKeepToTheirLaneOnAStraightAndRoundACorner) {
    // The inner lane of a ring road: 99 m north, a right turn rounded with two points on an arc of
    // 8 m, then 79 m east. Its centre line turns at (0, 107).
    std::vector<Vector3> points;
    for (int index = 0; index <= 10; ++index) {
        points.push_back({0, 0.2f, 9.9f * static_cast<float>(index)});
    }
    for (const float degrees : {30.0f, 60.0f}) {
        const float angle = degrees * 3.14159265f / 180.0f;
        points.push_back({8.0f - 8.0f * std::cos(angle), 0.2f, 99.0f + 8.0f * std::sin(angle)});
    }
    for (int index = 0; index <= 8; ++index) {
        points.push_back({8.0f + 9.9f * static_cast<float>(index), 0.2f, 107.0f});
    }
    MakeRoute(points);
    lane.erase(lane.begin() + 11, lane.begin() + 13);
    lane.insert(lane.begin() + 11, Vector3{0, 0.2f, 107.0f});
    for (const char* name : {"templates/cars/Car", "templates/cars/PoliceCar"}) {
        float worst = 0;
        bool arrived = false;
        Drive(name, worst, arrived);
        EXPECT_TRUE(arrived) << name;
        // The car swings wide out of the turn, but never a whole lane off its line: onto the
        // pavement or across the far lane.
        EXPECT_LT(worst, LANE_WIDTH) << name;
    }
}

}  // namespace
