/*
 * Pins down when a world position counts as visible to a camera, with and without a margin. Points
 * are stated as viewport fractions plus a depth and turned into world positions by the fixture's
 * own camera, then handed back to the helper, so the expected answers don't depend on the lens.
 * The plain checks come first; the margin rule then runs as a table of named cases over the same
 * fixture.
 */
#include <gtest/gtest.h>

#include "frame/helpers/VisibleTargetHelper.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Helpers::VisibleTargetHelper;

class FrameVisibleTargetHelper : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The scene object owns the camera; the fixture keeps a plain pointer to it.
        camera = &Make("camera").AddComponent<Engine::Camera>();
    }

    Vector3 AtViewport(float x, float y, float depth) const {
        return camera->ViewportToWorldPoint({x, y, depth});
    }

    Engine::Camera* camera = nullptr;
};

TEST_F(FrameVisibleTargetHelper, APointIsVisibleInsideTheViewAndInFront) {
    EXPECT_TRUE(VisibleTargetHelper::IsPositionVisible(camera, AtViewport(0.5f, 0.5f, 10)));
    EXPECT_TRUE(VisibleTargetHelper::IsPositionVisible(camera, AtViewport(0.0f, 1.0f, 10))) << "edges count";
    EXPECT_FALSE(VisibleTargetHelper::IsPositionVisible(camera, AtViewport(1.05f, 0.5f, 10)));
    // Given directly in world space: the camera stands untouched where it was made, so a negative
    // z lies behind it.
    EXPECT_FALSE(VisibleTargetHelper::IsPositionVisible(camera, {0, 0, -5})) << "behind the camera";
    EXPECT_FALSE(VisibleTargetHelper::IsPositionVisible(nullptr, {0, 0, 5}));
}

// One row of the margin table: a viewport position with its depth, and the expected answer. The
// name ends up in the test's name, so it must be unique and made of letters and digits.
struct MarginCase {
    const char* name;
    float x;
    float y;
    float depth;
    bool visible;
};

class FrameVisibleTargetMargin : public FrameVisibleTargetHelper,
                                 public ::testing::WithParamInterface<MarginCase> {};

// The margin's upper bound limits the width and the depth, not the height.
TEST_P(FrameVisibleTargetMargin, FollowsTheMarginRule) {
    const MarginCase& c = GetParam();
    EXPECT_EQ(
        VisibleTargetHelper::IsPositionVisible(camera, AtViewport(c.x, c.y, c.depth), Vector2(0.1f, 0.9f)),
        c.visible);
}

// The margin is (0.1, 0.9). A height of 0.95 passes although it is above 0.9, while a width of
// 0.95 fails; 0.05 is below 0.1 and fails on either axis. A depth of 0.5 falls short of 0.9 and
// fails, 0.95 passes.
INSTANTIATE_TEST_SUITE_P(Table, FrameVisibleTargetMargin,
                         ::testing::Values(MarginCase{"Centre", 0.5f, 0.5f, 10, true},
                                           MarginCase{"HighUpIsStillVisible", 0.5f, 0.95f, 10, true},
                                           MarginCase{"FarRightIsNot", 0.95f, 0.5f, 10, false},
                                           MarginCase{"FarLeftIsNot", 0.05f, 0.5f, 10, false},
                                           MarginCase{"LowDownIsNot", 0.5f, 0.05f, 10, false},
                                           MarginCase{"TooCloseIsNot", 0.5f, 0.5f, 0.5f, false},
                                           MarginCase{"JustBeyondTheDepthLimit", 0.5f, 0.5f, 0.95f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
