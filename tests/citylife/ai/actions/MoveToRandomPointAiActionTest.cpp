/*
 * Draws 2000 random offsets for a range of 10 and checks that each is flat and no longer than the
 * range, while the shortest and longest of them show that the lengths spread over it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "citylife/ai/actions/MoveToRandomPointAiAction.h"

namespace {

TEST(MoveToRandomPointAiAction, OffsetsAreFlatAndSpreadFromTheUnitOutToTheRange) {
    float shortest = 100.0f;
    float longest = 0.0f;
    for (int draw = 0; draw < 2000; ++draw) {
        const Engine::Vector3 offset = MainProject::MoveToRandomPointAiAction::RandomFlatOffset(10.0f);
        ASSERT_EQ(offset.y, 0.0f);
        const float length = std::hypot(offset.x, offset.z);
        ASSERT_LE(length, 10.0f + 1e-4f);
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
    }
    EXPECT_LT(shortest, 3.0f) << "near the unit too, not only on the rim";
    EXPECT_GT(longest, 9.9f);
}

}  // namespace
