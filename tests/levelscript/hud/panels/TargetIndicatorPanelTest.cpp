/*
 * Places a target in the world, lets a frame pass and reads where the indicator ended up on the
 * screen and in which form. Off-screen targets must give a blinking arrow held at the bounds,
 * visible ones a box over the target. The panel, the indicator and the position helper come from
 * the shared IndicatorWorld fixture. The second test covers what remains of a target after it is
 * cleared and after it is destroyed.
 */
#include <gtest/gtest.h>

#include "levelscript/guidance/IndicatorWorld.h"
#include "levelscript/hud/panels/TargetIndicatorPanel.h"
#include "platform/anim/Animator.h"

namespace {

using MainProject::TargetIndicatorType;

using TargetIndicatorPanelTest = Testing::IndicatorWorld;

TEST_F(TargetIndicatorPanelTest, OffScreenTargetsPinTheArrowToTheBoundsAndOnScreenOnesGetABox) {
    // Centre (640, 360); x bound 0.85 x 640 = 544; y bounds 0.3 x 360 = 108 below, 0.85 x 360 = 306 above.
    struct Case {
        const char* name;
        Engine::Vector3 target;
        TargetIndicatorType type;
        // Expected position in screen pixels, while the target above is in world units. Right is
        // 640 + 544 = 1184, left 640 - 544 = 96, top 360 + 306 = 666, bottom 360 - 108 = 252.
        Engine::Vector3 at;
        float tolerance;  // pixels
    };
    // The rows far above and below stand half a unit to the side, so a line from the centre leans
    // by 306 x 0.5 / 100, about 1.5 pixels, at the upper bound; hence their tolerance of 3. The
    // target behind the camera has x -5 and depth -10: dividing them gives a positive value, which
    // would point right, yet the arrow must go left.
    const Case cases[] = {
        {"right", {30, 0, 10}, TargetIndicatorType::Arrow, {1184, 360, 0}, 0.5f},
        {"left", {-30, 0, 10}, TargetIndicatorType::Arrow, {96, 360, 0}, 0.5f},
        {"far above: on the upper bound", {0.5f, 100, 1}, TargetIndicatorType::Arrow, {640, 666, 0}, 3},
        {"far below: on the lower bound", {0.5f, -100, 1}, TargetIndicatorType::Arrow, {640, 252, 0}, 3},
        {"behind and to the left: the left edge",
         {-5, 0, -10},
         TargetIndicatorType::Arrow,
         {96, 360, 0},
         0.5f},
        {"on screen: a box over it", {0, 0, 10}, TargetIndicatorType::Box, {640, 360, 0}, 0.5f},
    };
    Engine::Transform& target = Make("Target").GetTransform();
    panel->SetTarget(&target);
    EXPECT_TRUE(panel->IsActive());
    Engine::Animator* animator = indicator->GetObject().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // One target is moved through all rows without being set again, so the last row also shows the
    // change from arrow to box and the blinking switched off.
    for (const Case& c : cases) {
        target.SetPosition(c.target);
        Step();
        EXPECT_EQ(indicator->ActiveType(), c.type) << c.name;
        const Engine::Vector3 at = IndicatorAt();
        EXPECT_NEAR(at.x, c.at.x, c.tolerance) << c.name;
        EXPECT_NEAR(at.y, c.at.y, c.tolerance) << c.name;
        EXPECT_EQ(animator->GetBool("Blink"), c.type == TargetIndicatorType::Arrow) << c.name;
    }
}

}  // namespace

TEST_F(TargetIndicatorPanelTest, ClearingTheTargetHidesThePanelAndKeepsTheOldTargetSteering) {
    Engine::Transform& target = Make("Target").GetTransform();
    target.SetPosition({30, 0, 10});
    panel->SetTarget(&target);
    Step();
    // Clearing hides the panel but does not forget the target: Target still returns the old one,
    // and the next frames go on following it. The move from x 30 to x -30 makes that visible, as
    // the arrow has to change edges.
    panel->SetTarget(nullptr);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(panel->Target(), &target);
    target.SetPosition({-30, 0, 10});
    Step();
    EXPECT_NEAR(IndicatorAt().x, 96, 0.5f) << "the hidden arrow still follows its old target";
    Engine::SceneObject::Destroy(target.GetObject());
    Step(2);
    EXPECT_EQ(panel->Target(), nullptr) << "a destroyed target reads empty";
}
