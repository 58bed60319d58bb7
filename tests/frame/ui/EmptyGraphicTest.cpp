/*
 * Checks that an `EmptyGraphic` draws no content, yet is hit by a point within its 200 by 100
 * rectangle and missed by one 260 pixels further right.
 */
#include <gtest/gtest.h>

#include "frame/ui/EmptyGraphic.h"
#include "ui/UiTestSupport.h"

namespace {

using Shared::Helpers::EmptyGraphic;

using EmptyGraphicTest = Testing::UiWorld;

TEST_F(EmptyGraphicTest, TakesTouchesOnItsRectangleButDrawsNothing) {
    Engine::RectTransform& rect = MakeRect("Stick area", {0.0f, 0.0f}, {200.0f, 100.0f});
    const EmptyGraphic& graphic = rect.GetObject().AddComponent<EmptyGraphic>();

    EXPECT_FALSE(graphic.DrawsContent());
    EXPECT_TRUE(graphic.HitsScreenPoint({640.0f, 360.0f}, nullptr));
    EXPECT_FALSE(graphic.HitsScreenPoint({900.0f, 360.0f}, nullptr));
}

}  // namespace
