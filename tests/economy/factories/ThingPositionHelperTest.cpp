/*
 * Checks the positions that piles give to their items by index: a column order that alternates
 * around zero, a layered grid built on it, and two variants laid along other axes. The functions
 * are called directly with plain numbers, so no world or scene is needed.
 */
#include <gtest/gtest.h>

#include "economy/factories/ThingPositionHelper.h"

namespace {

using Engine::Vector3;
namespace Places = MainProject::ThingPositionHelper;

TEST(ThingPositionHelper, TheZigzagRunsOutFromTheMiddle) {
    const int expected[] = {0, 1, -1, 2, -2, 3};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(Places::ZigZag(index), expected[index]) << index;
    }
}

TEST(ThingPositionHelper, APileOfThreeByThreeFillsAroundItsOriginLayerByLayer) {
    struct Case {
        int index;
        Vector3 place;
    };
    // Index 19 is two full layers of 9 plus 1: two layers of 0.6 give y 1.2, row 0 gives x -1, and
    // ZigZag(1) gives z 1.
    const Case cases[] = {
        {0, {-1, 0, 0}}, {1, {-1, 0, 1}},    {2, {-1, 0, -1}},    {3, {0, 0, 0}},
        {8, {1, 0, -1}}, {9, {-1, 0.6f, 0}}, {19, {-1, 1.2f, 1}},
    };
    for (const Case& test : cases) {
        const Vector3 place = Places::OutDirectionPill(test.index, 1, 3, 3, 0.6f);
        EXPECT_NEAR(Vector3::Distance(place, test.place), 0, 1e-5f) << "index " << test.index;
    }
    EXPECT_NEAR(Vector3::Distance(Places::OutDirectionPill(4, 2, 3, 3, 0.6f), {0, 0, 2}), 0, 1e-5f)
        << "the spacing scales every axis";
}

TEST(ThingPositionHelper, TheOtherPilesTurnTheGrid) {
    EXPECT_EQ(Places::InDirectionPill(1, 1, 3, 3), Vector3(1, 0, 1));
    EXPECT_EQ(Places::InDirectionPill(9, 1, 3, 3), Vector3(1, 1, 0));
    EXPECT_EQ(Places::OneDirectionPill(1, 1), Vector3(1, 0, 0));
    EXPECT_EQ(Places::OneDirectionPill(5, 1), Vector3(-1, 0, 1));
}

}  // namespace
