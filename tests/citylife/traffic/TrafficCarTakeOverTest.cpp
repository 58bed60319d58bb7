/*
 * Drives one pooled traffic car with its brain, hands it to a player and checks whether it comes
 * to rest once the controls are released. The fixture lays the ground, the road and the level
 * context; the test then runs the same steps twice, with the brain taken off at the hand-over and
 * with it left on. The second run must not end at rest, which shows that the measurement can tell
 * the two apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/WheelsVehicleController.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/traffic/TrafficRouteController.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "support/FakeUnit.h"
#include "support/ShippedContentWorld.h"
#include "tests/citylife/traffic/TrafficRouteFixture.h"

namespace {

using Engine::Time;
using Engine::Vector3;
using MainProject::CarObject;
using MainProject::InGameContext;
using MainProject::TransmissionState;

/// The shipped plain car with the shipped traffic brain on a straight road north, as the traffic
/// places it, driven by its brain for a while before the player takes it over.
class TrafficCarTakeOverTest : public Testing::ShippedContentWorld {
protected:
    // The ground block is 1 high and centred at -0.5, so its top lies at y = 0. It reaches 200
    // north, past the last road point at 19 * 10 = 190.
    void SetUp() override {
        ShippedContentWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {400, 1, 400};
        std::vector<Vector3> road;
        for (int index = 0; index < 20; ++index) {
            road.push_back({0, 0.2f, 10.0f * static_cast<float>(index)});
        }
        Testing::MakeTrafficRoute(road);
        player = &Make("Player").AddComponent<Testing::FakeUnit>();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        ShippedContentWorld::TearDown();
    }

    void StepPhysics(int steps) { Step(steps, Time::FIXED_STEP); }
    // The added 0.5 rounds to the nearest step: a quotient of 149.999 gives 150, where a plain
    // cast would give 149.
    static int Steps(float seconds) { return static_cast<int>(seconds / Time::FIXED_STEP + 0.5f); }

    Testing::FakeUnit* player = nullptr;
};

TEST_F(TrafficCarTakeOverTest, ATakenOverTrafficCarStandsStillOnceTheStickIsLetGo) {
    struct Case {
        const char* name;
        bool brainTaken;  ///< as the player's getting in does
        bool standsStill;
    };
    const Case cases[] = {{"brain taken on entry", true, true}, {"brain left on", false, false}};
    const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/cars/Car");
    const auto* brain = Engine::AssetDatabase::Load<MainProject::BrainConfig>("ai/traffic/TrafficBrain");
    ASSERT_TRUE(source != nullptr && brain != nullptr);
    for (const Case& c : cases) {
        CarObject* car = InGameContext::Current->ObjectsPool->Pop(
            Engine::TemplateRef<CarObject>{source}, Vector3{0, 0.2f, 0}, Engine::Quaternion::Identity());
        ASSERT_NE(car, nullptr);
        auto* input = car->GetObject().GetComponent<MainProject::BaseCarInputProvider>();
        auto* drive = car->GetObject().GetComponent<MainProject::WheelsVehicleController>();
        ASSERT_TRUE(input != nullptr && drive != nullptr);
        car->SetBrain(brain);
        StepPhysics(Steps(3.0f));
        // Without this speed a car that never set off would pass the standstill check below for
        // the wrong reason.
        EXPECT_GT(drive->MoveSpeed(), 2.0f) << c.name << ": the brain drives the car up the road";

        if (c.brainTaken) {
            car->SetBrain(nullptr);
        }
        car->SetDriver(player);
        // A second of the stick held north, then let go.
        for (int step = 0; step < Steps(1.0f); ++step) {
            input->SetTransmissionState(TransmissionState::Drive);
            input->SetSteerValue(0);
            input->SetMotorValue(1);
            input->SetIsBreaking(false);
            StepPhysics(1);
        }
        // The released controls are written once and not repeated, so a later change of gear or
        // motor comes from something other than this test.
        input->SetTransmissionState(TransmissionState::Neutral);
        input->SetSteerValue(0);
        input->SetMotorValue(0);
        input->SetIsBreaking(true);
        // Two seconds are left for braking before the position is taken, so the braking distance
        // does not count as drift.
        StepPhysics(Steps(2.0f));
        const Vector3 stopped = car->GetTransform().Position();
        StepPhysics(Steps(3.0f));
        // Speed alone could be low for a moment, so the car must also stay within 0.2 of its place
        // for three seconds and keep the gear it was left in.
        const bool still = drive->MoveSpeed() < 0.1f &&
                           Vector3::Distance(car->GetTransform().Position(), stopped) < 0.2f &&
                           input->TransmissionState() == TransmissionState::Neutral;
        EXPECT_EQ(still, c.standsStill) << c.name << ": speed " << drive->MoveSpeed();
        car->SetDriver(nullptr);
        InGameContext::Current->ObjectsPool->Push(&car->GetObject());
    }
}

}  // namespace
