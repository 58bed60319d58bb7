#pragma once

#include <cstddef>

namespace MainProject {

/// Where the coroutine frames of step sequences live. AI actions start a new sequence every time they
/// run and every wait is a sequence of its own, so a town of brains would allocate every frame; instead
/// freed frames are kept by size and handed out again. Main thread only, like the sequences. Sanitizer
/// builds pass straight to the heap so that a frame used after its end is still caught.
struct StepFramePool {
    /// Frames up to this size are kept; bigger ones come from the heap each time, bytes.
    static constexpr size_t LARGEST_POOLED = 2048;

    static void* Allocate(size_t size);
    static void Release(void* frame, size_t size);
};

}  // namespace MainProject
