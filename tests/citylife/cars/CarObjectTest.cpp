/*
 * Exercises pooled cars together with the services they depend on: the AI that holds a brain for a
 * car, and the pool that hands cars out and takes them back. The fixture writes small templates
 * and brain configs as content, loads them and creates a game context, from which it borrows the
 * AI and the pool. The tests then pop a car, change its brain, driver, pose or input, and often
 * push it back to see what is cleared. The placeholder test goes through the same pool, with a
 * parked object asking for the cars.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "citylife/ai/AiController.h"
#include "citylife/ai/Brain.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/CarObjectStatic.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using MainProject::BaseCarInputProvider;
using MainProject::BrainConfig;
using MainProject::CarObject;
using MainProject::CarObjectStatic;
using MainProject::InGameContext;
using MainProject::TransmissionState;

/// A level with a bare pooled car (its object and input state only) and two brains.
class CarObjectTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The content has to be written before the loads below ask for it by the same paths.
        content.Write("ai/Traffic", R"({"type": "BrainConfig"})");
        content.Write("ai/Police", R"({"type": "BrainConfig"})");
        content.Write("templates/BareCar", R"({"type": "Template", "root": {"name": "BareCar",
            "components": [{"type": "CarObject"}, {"type": "BaseCarInputProvider"}]}})");
        traffic = Engine::AssetDatabase::Load<BrainConfig>("ai/Traffic");
        police = Engine::AssetDatabase::Load<BrainConfig>("ai/Police");
        bareCar = Engine::AssetDatabase::Load<Engine::Template>("templates/BareCar");
        ASSERT_TRUE(traffic != nullptr && police != nullptr && bareCar != nullptr);
        InGameContext::Current = std::make_unique<InGameContext>();
        // Both pointers are borrowed from the context, so they are valid just until TearDown
        // resets it.
        ai = InGameContext::Current->AiController;
        pool = InGameContext::Current->ObjectsPool;
        ASSERT_TRUE(ai != nullptr && pool != nullptr);
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    // The result is dereferenced without a check, so the template behind it must have a CarObject
    // at its root.
    CarObject& PopCar(Vector3 at = Vector3(), Quaternion rotation = Quaternion::Identity()) {
        return *pool->Pop(bareCar, at, rotation)->GetComponent<CarObject>();
    }
    // Gives null when the AI holds no brain for the car. Otherwise it gives the address of the
    // brain's config, which can be compared with the loaded asset to tell which brain is
    // registered.
    const BrainConfig* RegisteredBrain(const CarObject& car) const {
        const MainProject::Brain* brain = ai->FindBrain(&car);
        return brain != nullptr ? &brain->Config() : nullptr;
    }

    Testing::ContentFolder content;
    const BrainConfig* traffic = nullptr;
    const BrainConfig* police = nullptr;
    const Engine::Template* bareCar = nullptr;
    MainProject::AiController* ai = nullptr;
    Shared::ObjectsPool* pool = nullptr;
};

TEST_F(CarObjectTest, SetBrainRegistersEachNewBrainOnceAndDisablingDropsIt) {
    CarObject& car = PopCar();
    struct Step {
        const char* name;
        const BrainConfig* brain;
        const BrainConfig* registered;
    };
    // The rows build on each other, since the same car goes through them in turn: the repeated
    // rows test a call that finds its value already set.
    const Step steps[] = {
        {"a first brain joins the AI", traffic, traffic},
        {"the same brain again changes nothing", traffic, traffic},
        {"another brain replaces it", police, police},
        {"null takes it away", nullptr, nullptr},
        {"null again is harmless", nullptr, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        car.SetBrain(step.brain);
        EXPECT_EQ(car.CurrentBrain(), step.brain);
        EXPECT_EQ(RegisteredBrain(car), step.registered);
        // There is one car in the level, so a count of 2 would mean that a replaced brain was left
        // behind.
        EXPECT_EQ(ai->Brains().size(), step.registered != nullptr ? 1u : 0u);
    }

    car.SetBrain(traffic);
    // The car still has its traffic brain here, so the checks below show what the push itself
    // removes.
    pool->Push(&car.GetObject());
    EXPECT_EQ(car.CurrentBrain(), nullptr) << "a car switched off forgets its brain";
    EXPECT_TRUE(ai->Brains().empty());
}

TEST_F(CarObjectTest, ACarBackInThePoolLosesItsDriverSilently) {
    Testing::FakeUnit& driver = Make("Driver").AddComponent<Testing::FakeUnit>();
    CarObject& car = PopCar();
    int changes = 0;
    // The count tells a raised event from a silent change of the driver, which reading Driver()
    // alone could not.
    car.OnDriverChanged.Subscribe(this, [&changes] { ++changes; });
    car.SetDriver(&driver);
    EXPECT_EQ(car.Driver(), &driver);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(car.IsAlive());

    pool->Push(&car.GetObject());
    EXPECT_EQ(car.Driver(), nullptr);
    EXPECT_EQ(changes, 1) << "the return to the pool raises no driver change";
    EXPECT_FALSE(car.IsAlive());
    // The handler refers to the local counter, and the car in the pool outlives this function, so
    // the subscription must end first.
    car.OnDriverChanged.UnsubscribeAll(this);
}

TEST_F(CarObjectTest, TheExitPointFollowsTheCarsTurn) {
    struct Case {
        const char* name;
        float yaw;
        Vector3 exit;  // the default offset (-2, 0, 2): left and front of the car at (10, 0, 10)
    };
    // At yaw 90 the car's left is world +z and its front +x, so the offset adds 2 to both and
    // gives (12, 0, 12). At yaw 180 left is +x and front is -z, which gives (12, 0, 8).
    const Case cases[] = {
        {"facing north", 0, {8, 0, 12}},
        {"facing east", 90, {12, 0, 12}},
        {"facing south", 180, {12, 0, 8}},
        {"facing west", 270, {8, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarObject& car = PopCar({10, 0, 10}, Quaternion::Euler(0, c.yaw, 0));
        const Vector3 exit = car.GetOutPosition();
        EXPECT_NEAR(exit.x, c.exit.x, 1e-3f);
        EXPECT_NEAR(exit.y, c.exit.y, 1e-3f);
        EXPECT_NEAR(exit.z, c.exit.z, 1e-3f);
        EXPECT_EQ(car.CameraTargetTransform(), &car.GetTransform());
        EXPECT_EQ(car.GetActiveCar(), &car);
        // Returning the car before the next row lets the pool reuse it, and a reused car must take
        // the new yaw.
        pool->Push(&car.GetObject());
    }
}

// The placeholder names its car by template path, and the cars it hands out must appear at its own
// position and turn, even though it is hidden by then.
TEST_F(CarObjectTest, APlaceholderHidesAndHandsOutANewPooledCarEveryTime) {
    content.Write("templates/Parked", R"({"type": "Template", "root": {"name": "Parked",
        "components": [{"type": "CarObjectStatic", "activeCarTemplate": "templates/BareCar"}]}})");
    Engine::InstantiateParams at;
    at.position = Vector3{5, 0, -3};
    at.rotation = Quaternion::Euler(0, 90, 0);
    Engine::SceneObject* parked =
        &Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Parked"), at);
    auto* placeholder = parked->GetComponent<CarObjectStatic>();
    ASSERT_NE(placeholder, nullptr);
    // On its own the placeholder stands for no real car: its id is 0, it has no driver and it does
    // not count as alive.
    EXPECT_EQ(placeholder->ProxyId(), 0);
    EXPECT_EQ(placeholder->Driver(), nullptr);
    EXPECT_FALSE(placeholder->IsAlive());

    CarObject* first = placeholder->GetActiveCar();
    // The second call comes when the placeholder is already hidden, and it still yields a car,
    // distinct from the first.
    CarObject* second = placeholder->GetActiveCar();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(parked->IsActiveSelf());
    for (CarObject* car : {first, second}) {
        EXPECT_NEAR(Vector3::Distance(car->GetTransform().Position(), {5, 0, -3}), 0.0f, 1e-4f);
        // A yaw of 90 degrees turns forward to world +x, so an x of 1 shows that the rotation was
        // passed on too.
        EXPECT_NEAR(car->GetTransform().Forward().x, 1.0f, 1e-4f);
        // Neither car was given a driver, so being alive does not depend on having one.
        EXPECT_TRUE(car->IsAlive());
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CarObjectTest, TheInputStateResetsAndNeedsItsCarObject) {
    CarObject& car = PopCar();
    auto& input = *car.GetObject().GetComponent<BaseCarInputProvider>();
    // Each value is moved away from its resting state, so that Reset has something to undo in all
    // four.
    input.SetTransmissionState(TransmissionState::Reverse);
    input.SetMotorValue(-1);
    input.SetSteerValue(0.5f);
    input.SetIsBreaking(true);
    EXPECT_EQ(&input.CarTransform(), &car.Target());
    input.Reset();
    EXPECT_EQ(input.TransmissionState(), TransmissionState::Neutral);
    EXPECT_EQ(input.MotorValue(), 0.0f);
    EXPECT_EQ(input.SteerValue(), 0.0f);
    EXPECT_FALSE(input.IsBreaking());
    // The log must be empty up to here, so that the two errors counted below can come from the
    // orphan alone.
    EXPECT_TRUE(Errors().empty());

    Engine::SceneObject& lonely = Make("Lonely");
    auto& orphan = lonely.AddComponent<BaseCarInputProvider>();
    // Without a CarObject beside it the input falls back to its own transform, so the caller still
    // gets a usable reference along with the logged error.
    EXPECT_EQ(&orphan.CarTransform(), &lonely.GetTransform());
    EXPECT_EQ(&orphan.CarTransform(), &lonely.GetTransform());
    ASSERT_EQ(Errors().size(), 2u) << "the error repeats on every read";
    EXPECT_EQ(Errors()[0], "Set CarObject on gameobject Lonely!");
}

}  // namespace
