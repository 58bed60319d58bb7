/*
 * Checks that the report section's built flag turns on once a mesh is built from a floor collider
 * and off again once that mesh is cleared.
 */
#include <gtest/gtest.h>

#include "citylife/ai/movement/NavigationReport.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace {

using NavigationReportTest = Testing::TestWorld;

TEST_F(NavigationReportTest, SaysWhetherTheLevelHasAMesh) {
    EXPECT_EQ(MainProject::NavigationReportSection(), Engine::Json({{"built", false}}));

    Engine::SceneObject& ground = Make("Ground");
    // The box is 1 high, so with its centre at -0.5 the top face lies at y 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().Size = {20, 1, 20};
    ASSERT_TRUE(Engine::NavMesh::Build());
    EXPECT_EQ(MainProject::NavigationReportSection(), Engine::Json({{"built", true}}));

    Engine::NavMesh::Clear();
    EXPECT_EQ(MainProject::NavigationReportSection()["built"], false);
}

}  // namespace
