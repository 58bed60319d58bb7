/*
 * Checks the easing function without a world fixture, as it only maps an ease and a fraction to a
 * number. One test pins both ends and the clamping outside 0 to 1 for each ease, the other
 * spot-checks shapes in between.
 */
#include <gmock/gmock.h>

#include <string>

#include "platform/tween/Ease.h"

namespace Testing {
namespace {

using Engine::Ease;
using Engine::EaseValue;

TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // COUNT closes the enum, so an ease added before it is covered too, as long as the values run
    // from 0 without gaps.
    for (int i = 0; i < static_cast<int>(Ease::COUNT); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << "ease " << i;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << "ease " << i << " clamps below";
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << "ease " << i << " clamps above";
    }
}

TEST(TweenEaseTest, ShapesInBetween) {
    struct Case {
        Ease ease;
        float fraction;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        // The flash reaches the end at a fifth, falls back to a third, and settles after another high.
        {Ease::Flash, 0.2f, 1.0f},
        {Ease::Flash, 0.4f, 1.0f / 3.0f},
        {Ease::Flash, 0.8f, 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.fraction), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease);
    }
    // The back eases leave the 0 to 1 range midway, so results must not be clamped.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
}  // namespace Testing
