/*
 * Takes blocks of several sizes through Bullet's allocator and checks their alignment, their reuse
 * and the balance of bytes in use. It is skipped where BulletMemory is not active.
 */
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/physics/BulletMemory.h"

namespace {

using Engine::BulletMemory;

bool Aligned16(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) % 16 == 0;
}

// The library's blocks, small and large, keep its alignment, are handed back whole and are reused.
TEST(BulletMemoryTest, BlocksComeBackAlignedWholeAndAreReused) {
    if (!BulletMemory::Active()) {
        GTEST_SKIP() << "the library keeps to the plain heap in this build";
    }
    const std::size_t before = BulletMemory::BytesInUse();
    for (const int size : {1, 16, 17, 700, 4096, 4097, 100000}) {
        SCOPED_TRACE(size);
        void* block = btAlignedAlloc(static_cast<std::size_t>(size), 16);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(Aligned16(block));
        // Writes to every byte, so a block shorter than asked would be overrun here.
        std::memset(block, 0xab, static_cast<std::size_t>(size));
        btAlignedFree(block);
        void* again = btAlignedAlloc(static_cast<std::size_t>(size), 16);
        // Sizes up to 4096 must come back at once; 4097 and 100000 make no such promise.
        if (size <= 4096) {
            EXPECT_EQ(again, block) << "a freed block of that size is the next one given";
        }
        btAlignedFree(again);
    }
    // Compared with the start, because other code may already hold memory.
    EXPECT_EQ(BulletMemory::BytesInUse(), before);
}

}  // namespace
