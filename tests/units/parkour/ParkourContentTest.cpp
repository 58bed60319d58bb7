/*
 * Instantiates obstacle templates from the shipped content and checks that the obstacle type, its
 * collider and its climb distance agree. A solid obstacle needs a blocking collider and a trigger
 * obstacle a trigger collider, because each kind is paired with its own form of contact.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Collider.h"
#include "support/ShippedContentWorld.h"
#include "units/parkour/ParkourObstacleClimbOverCollider.h"
#include "units/parkour/ParkourObstacleClimbOverTrigger.h"
#include "units/parkour/ParkourObstacleVan.h"

namespace {

using MainProject::ParkourObstacleClimbOverBase;

// The shipped obstacles load cleanly, each obstacle beside the shape of its kind, and each climb
// carries a unit (0.3 units round) clear of the obstacle's shape.
class ParkourContent : public Testing::ShippedLevelWorld {};

TEST_F(ParkourContent, ShippedObstaclesSitBesideTheShapeOfTheirKind) {
    struct Case {
        const char* templatePath;
        bool trigger;
        bool van;
    };
    // The van expects both flags: its obstacle must pass the cast to the trigger type as well as
    // the cast to the van type.
    const Case cases[] = {
        {"props/parkour/LowWall", false, false},
        {"props/breakables/Fence", false, false},
        {"props/parkour/Planter", true, false},
        {"templates/cars/BanditVan", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(c.templatePath);
        ASSERT_NE(source, nullptr);
        Engine::SceneObject& instance = Engine::Instantiate(*source);
        auto* obstacle = instance.GetComponentInChildren<ParkourObstacleClimbOverBase>();
        ASSERT_NE(obstacle, nullptr);
        EXPECT_EQ(dynamic_cast<MainProject::ParkourObstacleVan*>(obstacle) != nullptr, c.van);
        EXPECT_EQ(dynamic_cast<MainProject::ParkourObstacleClimbOverTrigger*>(obstacle) != nullptr,
                  c.trigger);
        // The collider is looked up on the obstacle's own object, so a shape elsewhere in the
        // template does not satisfy the check.
        const Engine::Collider* shape = obstacle->GetComponent<Engine::Collider>();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->IsTrigger, c.trigger);
        const float depth = shape->Bounds().Size().z;
        // The unit's centre starts at least 0.3 before the near face and must end more than 0.3
        // past the far one. A shape 0.3 deep therefore needs an offset above 0.9. Depth is taken
        // along z, so the crossing must run along z.
        EXPECT_GT(obstacle->Climb().ForwardOffset, depth + 2 * 0.3f);
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

}  // namespace
