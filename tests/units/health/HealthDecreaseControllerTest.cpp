/*
 * Checks that the controller takes its share of health once per enabling, a few frames late, and
 * does nothing on an object without health.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "units/health/HealthDecreaseController.h"
#include "units/health/UnitHealth.h"

namespace {

using MainProject::InGameObjectIdProxy;
using MainProject::UnitPart::HealthChangeEventType;
using MainProject::UnitPart::HealthChangeRequest;
using MainProject::UnitPart::HealthDecreaseController;
using MainProject::UnitPart::UnitHealth;

class HealthDecreaseControllerTest : public Testing::TestWorld {};

TEST_F(HealthDecreaseControllerTest, TakesItsShareTwoFramesAfterEachEnabling) {
    Engine::SceneObject& object = Make("wounded");
    UnitHealth& health = object.AddComponent<UnitHealth>();
    HealthChangeRequest full{HealthChangeEventType::Set, 100, InGameObjectIdProxy(), {}, {}};
    // Fills the health before subscribing, so this change is not counted.
    health.DoChange(full);
    int changes = 0;
    health.OnChange().Subscribe(this, [&](const auto&) { ++changes; });

    HealthDecreaseController& decrease = object.AddComponent<HealthDecreaseController>();
    Step(1);
    EXPECT_EQ(changes, 0);
    Step(2);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 50.0f);
    // Further frames must not take the share a second time.
    Step(5);
    EXPECT_EQ(changes, 1);

    // Enabling again takes another 50 points, from 50 to 0. A share of the current health would
    // have left 25.
    decrease.SetEnabled(false);
    decrease.SetEnabled(true);
    Step(3);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 0.0f);
    EXPECT_EQ(changes, 2);
}

TEST_F(HealthDecreaseControllerTest, AnObjectWithoutHealthIsLeftAlone) {
    Make("plain").AddComponent<HealthDecreaseController>();
    Step(3);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
