/*
 * Checks that nested borrows get separate lists and that a returned list is handed out again
 * empty, with its buffer kept.
 */
#include <gtest/gtest.h>

#include "platform/core/ScratchList.h"

namespace {

using Engine::ScratchList;

TEST(ScratchListTest, ANestedBorrowGetsItsOwnListAndEveryListComesBackEmptyWithItsBuffer) {
    const int* outerBuffer = nullptr;
    {
        ScratchList<int> outer;
        outer->assign(100, 1);
        // Only the address is kept, for comparison after outer has gone back; it is never read
        // through.
        outerBuffer = outer->data();
        {
            ScratchList<int> inner;
            EXPECT_TRUE(inner->empty());
            inner->push_back(2);
            EXPECT_NE(inner->data(), outer->data());
        }
        EXPECT_EQ(outer->size(), 100u);
    }
    // The list borrowed last comes back first, capacity kept.
    ScratchList<int> again;
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(again->data(), outerBuffer);
}

}  // namespace
