/*
 * Builds a level with three pooled cars, returns one to the pool and checks the JSON that the cars
 * section gives for the other two. One car has a driver and a gear, the other just a brain, so
 * each optional value is seen both filled and null. The context must exist before the cars, since
 * the pool comes from it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/CarsReport.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace {

using MainProject::CarObject;
using MainProject::InGameContext;

class CarsReportTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }
    Testing::ContentFolder content;
};

TEST_F(CarsReportTest, ShowsEachActiveCarWithItsGearDriverAndBrain) {
    content.Write("ai/Traffic", R"({"type": "BrainConfig"})");
    content.Write("templates/BareCar", R"({"type": "Template", "root": {"name": "BareCar",
        "components": [{"type": "CarObject"}, {"type": "BaseCarInputProvider"}]}})");
    // Loaded after both content files are written, and used for the three cars.
    const auto* bareCar = Engine::AssetDatabase::Load<Engine::Template>("templates/BareCar");
    Shared::ObjectsPool& pool = *InGameContext::Current->ObjectsPool;
    auto& driven = *pool.Pop(bareCar, Engine::Vector3{1, 0, 2}, Engine::Quaternion::Identity())
                        ->GetComponent<CarObject>();
    auto& traffic = *pool.Pop(bareCar)->GetComponent<CarObject>();
    auto& parked = *pool.Pop(bareCar)->GetComponent<CarObject>();
    // Pushed back before the report is made, so it must not appear although the pool still holds
    // it.
    pool.Push(&parked.GetObject());
    driven.SetDriver(&Make("Player").AddComponent<Testing::FakeUnit>());
    // The gear is read from the input component, so it is set there and not on the car.
    driven.GetObject().GetComponent<MainProject::BaseCarInputProvider>()->SetTransmissionState(
        MainProject::TransmissionState::Drive);
    traffic.SetBrain(Engine::AssetDatabase::Load<MainProject::BrainConfig>("ai/Traffic"));

    const Engine::Json cars = MainProject::CarsReportSection();
    ASSERT_EQ(cars.size(), 2u) << "the car back in the pool is left out";
    // The entries come in the order in which the cars were popped: the driven car first, then the
    // one with a brain.
    EXPECT_EQ(cars[0]["position"], Engine::Json::array({1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(cars[0]["gear"], "Drive");
    // The driver is shown by the name of its scene object, here the one made as Player.
    EXPECT_EQ(cars[0]["driver"], "Player");
    EXPECT_TRUE(cars[0]["brain"].is_null());
    EXPECT_EQ(cars[0]["speed"], 0.0f) << "no drive model: standing";
    // This car's gear was never set, so it shows the resting state.
    EXPECT_EQ(cars[1]["gear"], "Neutral");
    EXPECT_TRUE(cars[1]["driver"].is_null());
    // The brain is shown as Traffic, without the folder of its path ai/Traffic.
    EXPECT_EQ(cars[1]["brain"], "Traffic");
    // No frame has run since the brain was set, and the report gives null for its action.
    EXPECT_TRUE(cars[1]["action"].is_null());
}

}  // namespace
