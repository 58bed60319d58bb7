/*
 * Takes frames of sizes around the pool's limit, fills them, returns them and takes one more of
 * the same size. Three frames are held at once, so reuse is only tried with several free ones
 * waiting.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/steps/StepFramePool.h"

namespace {

using MainProject::StepFramePool;

TEST(StepFramePoolTest, FramesOfEverySizeAreWholeAndComeBackWithinTheirSize) {
    const size_t sizes[] = {
        1, 63, 64, 65, 200, StepFramePool::LARGEST_POOLED, StepFramePool::LARGEST_POOLED + 1};
    for (const size_t size : sizes) {
        std::vector<void*> frames;
        for (int i = 0; i < 3; ++i) {
            frames.push_back(StepFramePool::Allocate(size));
            std::memset(frames.back(), 0xA5, size);  // the whole frame is usable
        }
        for (void* frame : frames) {
            StepFramePool::Release(frame, size);
        }
        void* again = StepFramePool::Allocate(size);
#if !defined(__SANITIZE_ADDRESS__)
        // Above `LARGEST_POOLED` no address is promised, and under AddressSanitizer this check
        // drops out altogether.
        if (size <= StepFramePool::LARGEST_POOLED) {
            EXPECT_EQ(again, frames.back()) << size << " bytes: the last freed frame is taken first";
        }
#endif
        std::memset(again, 0x5A, size);
        StepFramePool::Release(again, size);
    }
}

}  // namespace
