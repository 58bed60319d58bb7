/*
 * Checks random picks from a list and random thinning of a list. The generator is seeded first, so
 * a run gives the same picks each time.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frame/helpers/RandomHelper.h"

namespace {

using Helpers::RandomHelper;

TEST(FrameRandomHelper, PicksEveryElementAndNothingFromAnEmptyList) {
    Engine::Random::SetSeed(7);
    const std::vector<int> links{1, 2, 3};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int* pick = RandomHelper::GetRandom(links);
        ASSERT_NE(pick, nullptr);
        seen.insert(*pick);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(RandomHelper::GetRandom(std::vector<int>{}), nullptr);
}

TEST(FrameRandomHelper, GetRandomChanceKeepsTheChanceShareButNeverNothing) {
    Engine::Random::SetSeed(3);
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The number dropped is rounded down: 6.5 becomes 6, leaving 4 of ten. A chance of 0 would
    // drop all ten, but one element is kept unless the list was empty to begin with.
    EXPECT_EQ(RandomHelper::GetRandomChance(ten, 35).size(), 4u) << "floor(10 * 65 / 100) = 6 dropped";
    EXPECT_EQ(RandomHelper::GetRandomChance(ten, 100).size(), 10u);
    EXPECT_EQ(RandomHelper::GetRandomChance(ten, 0).size(), 1u);
    EXPECT_TRUE(RandomHelper::GetRandomChance(std::vector<int>{}, 50).empty());
}

}  // namespace
