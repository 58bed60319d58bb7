/*
 * Checks that freed blocks are kept for reuse, by comparing BlockPool::SpareCount() before and
 * after each step. Only differences matter, since other code in the process may already have left
 * spare blocks. The tests climb from plain Allocate and Release calls, through an allocator behind
 * a shared_ptr, to routines started on a component.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/BlockPool.h"
#include "platform/core/Routine.h"
#include "support/HookRecorder.h"

namespace Testing {
namespace {

using Engine::BlockPool;

TEST(BlockPoolTest, AReleasedBlockIsHandedOutAgainForTheSameSizeOnly) {
    struct Case {
        std::size_t size;
        std::size_t sameClass;  // another size that rounds to the same block
        bool kept;
    };
    const Case cases[] = {
        {1, BlockPool::GRAIN, true},
        {100, 97, true},
        {BlockPool::LARGEST, BlockPool::LARGEST - 1, true},
        {BlockPool::LARGEST + 1, BlockPool::LARGEST + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* block = BlockPool::Allocate(c.size);
        // Read after Allocate, which may itself have taken a spare block; an earlier reading could
        // be one too high.
        const std::size_t spareBefore = BlockPool::SpareCount();
        BlockPool::Release(block, c.size);
        EXPECT_EQ(BlockPool::SpareCount(), spareBefore + (c.kept ? 1 : 0));
        if (!c.kept) {
            continue;
        }
        // One grain more falls in another size class, so this call must leave the released block
        // alone. If sizes were mixed, it could take that block and the next check would fail.
        void* other = BlockPool::Allocate(c.size + BlockPool::GRAIN);
        void* again = BlockPool::Allocate(c.sameClass);
        EXPECT_EQ(again, block);
        BlockPool::Release(again, c.sameClass);
        BlockPool::Release(other, c.size + BlockPool::GRAIN);
    }
    BlockPool::Release(nullptr, 8);
}

TEST(BlockPoolTest, SharedRecordsComeBackOnlyOnceTheLastWeakHandleIsGone) {
    // allocate_shared puts the value and its counts in one block, so a weak handle keeps the whole
    // block in use.
    auto shared = std::allocate_shared<int>(Engine::BlockPoolAllocator<int>(), 7);
    std::weak_ptr<int> handle = shared;
    const std::size_t spareBefore = BlockPool::SpareCount();
    shared.reset();
    EXPECT_EQ(BlockPool::SpareCount(), spareBefore);
    EXPECT_TRUE(handle.expired());
    handle.reset();
    EXPECT_EQ(BlockPool::SpareCount(), spareBefore + 1);
}

Engine::Routine OneFrame() {
    co_await Engine::WaitFrame{};
}

class BlockPoolRoutineTest : public TestWorld {};

TEST_F(BlockPoolRoutineTest, ARoutineStartedAgainAfterTheLastOneEndedTakesNoNewBlocks) {
    HookRecorder& host = Make("host").AddComponent<HookRecorder>();
    Step();
    // These rounds fill the spare lists before anything is measured.
    for (int round = 0; round < 2; ++round) {
        host.StartRoutine(OneFrame());
        Step();
        Step();
    }
    const std::size_t spare = BlockPool::SpareCount();
    ASSERT_GT(spare, 0u);
    host.StartRoutine(OneFrame());
    // Its frame and its scheduler record came off the spare lists...
    EXPECT_LT(BlockPool::SpareCount(), spare);
    Step();
    Step();
    // ...and went back: nothing new was taken from the heap.
    EXPECT_EQ(BlockPool::SpareCount(), spare);
}

}  // namespace
}  // namespace Testing
