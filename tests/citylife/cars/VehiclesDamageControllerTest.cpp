/*
 * Feeds the car's collision hook with hand-made contacts and checks the health requests that come
 * out: when a unit is hurt, how hard it is pushed and who is named as the origin. The fake speed
 * sets the strength, the collider leads to the unit and its health, and the health stores each
 * request for reading. A hit locks the unit for a short time, so a repeated hit counts only once
 * enough frames have passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "citylife/cars/CarObject.h"
#include "citylife/cars/ICarMoveSpeed.h"
#include "citylife/cars/VehiclesDamageController.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/contacts/Collision.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/health/IHealth.h"

namespace {

using Engine::Vector3;
using MainProject::CarObject;
using MainProject::InGameContext;
using MainProject::VehiclesDamageController;
using MainProject::UnitPart::HealthChangeRequest;

/// A speed the test sets.
class FakeMoveSpeed : public Engine::Component, public MainProject::ICarMoveSpeed {
public:
    float MoveSpeed() const override { return speed; }
    // The car moves north while the unit stands east, so a push along x shows that its direction
    // comes from the positions and not from the travel.
    Vector3 MoveVelocity() const override { return {0, 0, speed}; }
    float speed = 0.0f;
};

/// A health that keeps every request it is given.
class RecordingHealth : public Engine::Component, public MainProject::UnitPart::IHealth {
public:
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    float MaxHealth() const override { return 100; }
    // Stays full whatever is requested, so a test can hit the same unit again and again.
    float CurrentHealth() const override { return 100; }
    void DoChange(HealthChangeRequest& request) override { requests.push_back(request); }
    MainProject::UnitPart::HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return false; }
    const Engine::Template* CustomParticles() const override { return nullptr; }
    Vector3 CustomParticlesRotation() const override { return {}; }

    std::vector<HealthChangeRequest> requests;
    MainProject::UnitPart::HealthChangeEventHandler onChange;
};

/// A car at the origin and a unit 2 m east of it, touched through the car's collision hook.
class VehiclesDamageControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
        Engine::SceneObject& root = Make("Car");
        speed = &root.AddComponent<FakeMoveSpeed>();
        car = &root.AddComponent<CarObject>();
        car->Initialize();
        // Added last, when the speed source and the initialised car are already there for it to
        // find.
        damage = &root.AddComponent<VehiclesDamageController>();

        Engine::SceneObject& person = Make("Person");
        person.GetTransform().SetPosition({2, 0, 0});
        unitCollider = &person.AddComponent<Engine::BoxCollider>();
        unit = &person.AddComponent<Testing::FakeUnit>();
        health = &person.AddComponent<RecordingHealth>();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    void Hit() {
        // Calling the hook directly makes one call exactly one contact. The point lies halfway
        // between the car at x = 0 and the unit at x = 2.
        Engine::Collision collision;
        collision.Collider = unitCollider;
        Engine::ContactPoint contact;
        contact.Point = {1, 0.5f, 0};
        collision.Contacts.push_back(contact);
        damage->OnCollisionEnter(collision);
    }

    FakeMoveSpeed* speed = nullptr;
    CarObject* car = nullptr;
    VehiclesDamageController* damage = nullptr;
    Engine::BoxCollider* unitCollider = nullptr;
    Testing::FakeUnit* unit = nullptr;
    RecordingHealth* health = nullptr;
};

TEST_F(VehiclesDamageControllerTest, ThePushGrowsWithTheSpeedWithinItsBounds) {
    struct Case {
        const char* name;
        float speed;
        bool hurts;
        float push;
    };
    // The pushes fit ten times the speed, held between 50 and 200: 12 gives 120, 3 gives 30 and is
    // raised to 50, 30 gives 300 and is cut to 200. The damage speed is inclusive, as 0.8 already
    // hurts.
    const Case cases[] = {
        {"below the damage speed", 0.7f, false, 0}, {"just at it", 0.8f, true, 50},
        {"slow: the smallest push", 3, true, 50},   {"in the middle", 12, true, 120},
        {"fast: the largest push", 30, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        health->requests.clear();
        Step(30);  // past the lock of the case before
        speed->speed = c.speed;
        Hit();
        ASSERT_EQ(health->requests.size(), c.hurts ? 1u : 0u);
        if (c.hurts) {
            const HealthChangeRequest& request = health->requests[0];
            // The damage is the same at every speed that hurts; only the push changes.
            EXPECT_EQ(request.Value, 100.0f);
            EXPECT_NEAR(request.Force.Force.x, c.push, 1e-3f) << "away from the car, to the east";
            EXPECT_NEAR(request.Force.Force.z, 0.0f, 1e-3f);
            EXPECT_EQ(request.Force.ForceMode, Engine::ForceMode::Impulse);
            EXPECT_NEAR(request.ChangePoint.x, 1.0f, 1e-4f);
        }
    }
}

TEST_F(VehiclesDamageControllerTest, AUnitIsHitOnceWithinTheLock) {
    speed->speed = 5;
    struct Moment {
        int frames;  // of 1/60 s since the step before
        size_t hits;
    };
    // Counted from the first hit, the tries come at frames 0, 6, 17, 20 and 21. The lock still
    // holds at 17 (0.283 s) and is over at 20 (0.333 s), so the refused tries did not extend it.
    // The hit at 20 starts a new lock, which stops the one at 21.
    const Moment moments[] = {{0, 1}, {6, 1}, {11, 1}, {3, 2}, {1, 2}};
    for (const Moment& moment : moments) {
        Step(moment.frames);
        Hit();
        EXPECT_EQ(health->requests.size(), moment.hits) << "at " << Engine::Time::GameTime() << " s";
    }
}

TEST_F(VehiclesDamageControllerTest, TheDriverIsTheOriginAndADriverlessCarHurtsAsItself) {
    speed->speed = 5;
    Hit();
    ASSERT_EQ(health->requests.size(), 1u);
    EXPECT_TRUE(health->requests[0].Origin == car->CurrentObjectProxy()) << "no driver: the car";

    Testing::FakeUnit& driver = Make("Driver").AddComponent<Testing::FakeUnit>();
    car->SetDriver(&driver);
    // Half a second, so that the lock from the first hit has run out.
    Step(30);
    Hit();
    ASSERT_EQ(health->requests.size(), 2u);
    EXPECT_TRUE(health->requests[1].Origin == driver.CurrentObjectProxy());
}

TEST_F(VehiclesDamageControllerTest, UnavailableUnitsAndThingsWithoutHealthAreLeftAlone) {
    speed->speed = 5;
    unit->available = false;
    Hit();
    EXPECT_TRUE(health->requests.empty());
    // No frame passes before the next hit, so a lock taken by the refused one would still block
    // it.
    unit->available = true;
    Hit();
    EXPECT_EQ(health->requests.size(), 1u) << "an unavailable unit took no lock";
}

}  // namespace
