/*
 * Checks the list helpers that remove an element by moving the last one into its place, and the
 * swap of two elements by index. Removal reports through its return value whether something was
 * taken out.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/helpers/ArrayExtensions.h"

namespace {

using namespace Shared;

using Strings = std::vector<std::string>;

// Index 1 of {10, 20, 30, 40} is filled with 40. Index 2 is then the last element and is simply
// dropped, after which the same index equals the size and is refused.
TEST(FrameArrayExtensions, RemoveBySwapMovesTheLastElementIntoTheHole) {
    std::vector<int> numbers{10, 20, 30, 40};
    EXPECT_TRUE(ArrayExtensions::RemoveBySwap(numbers, 1));
    EXPECT_EQ(numbers, (std::vector<int>{10, 40, 30}));
    EXPECT_TRUE(ArrayExtensions::RemoveBySwap(numbers, 2));
    EXPECT_EQ(numbers, (std::vector<int>{10, 40}));
    EXPECT_FALSE(ArrayExtensions::RemoveBySwap(numbers, 2));
    EXPECT_EQ(numbers, (std::vector<int>{10, 40}));
}

TEST(FrameArrayExtensions, RemoveBySwapByItemOrPredicateTakesTheFirstMatch) {
    Strings words{"a", "b", "a", "c"};
    EXPECT_TRUE(ArrayExtensions::RemoveBySwap(words, std::string("a")));
    // The first "a" is overwritten by "c", while the second "a" stays at index 2 until the next
    // removal moves it.
    EXPECT_EQ(words, (Strings{"c", "b", "a"}));
    EXPECT_TRUE(ArrayExtensions::RemoveBySwap(words, [](const std::string& w) { return w == "b"; }));
    EXPECT_EQ(words, (Strings{"c", "a"}));
}

TEST(FrameArrayExtensions, RemoveBySwapOfSomethingAbsentLeavesTheListAlone) {
    Strings words{"a", "b"};
    EXPECT_FALSE(ArrayExtensions::RemoveBySwap(words, std::string("z")));
    EXPECT_FALSE(ArrayExtensions::RemoveBySwap(words, [](const std::string&) { return false; }));
    Strings empty;
    EXPECT_FALSE(ArrayExtensions::RemoveBySwap(empty, 0));
    EXPECT_EQ(words, (Strings{"a", "b"}));
}

TEST(FrameArrayExtensions, SwapValuesSwapsWithinRangeOnly) {
    std::array<int, 3> values{1, 2, 3};
    ArrayExtensions::SwapValues(values, 0, 2);
    EXPECT_EQ(values, (std::array<int, 3>{3, 2, 1}));
    // Index 3 is one past the end, so the call leaves the array as it was.
    ArrayExtensions::SwapValues(values, 0, 3);
    EXPECT_EQ(values, (std::array<int, 3>{3, 2, 1}));
}

}  // namespace
