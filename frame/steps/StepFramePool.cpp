/*
 * Keeps one linked list of free frames per 64-byte size class, with the link written into the
 * freed frame itself. Allocate pops the head or asks the heap for a new block, and Release pushes
 * the block back, so pooled memory does not return to the heap.
 */
#include "frame/steps/StepFramePool.h"

#include <array>
#include <new>

namespace MainProject {

#if defined(__SANITIZE_ADDRESS__)

void* StepFramePool::Allocate(size_t size) {
    return ::operator new(size);
}

void StepFramePool::Release(void* frame, size_t) {
    ::operator delete(frame);
}

#else

namespace {

constexpr size_t GRAIN = 64;  // bytes per size class
constexpr size_t CLASSES = StepFramePool::LARGEST_POOLED / GRAIN;

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, CLASSES>& FreeLists() {
    static std::array<FreeFrame*, CLASSES> lists{};
    return lists;
}

size_t ClassOf(size_t size) {
    // Rounds up: 64 bytes give class 0, 65 give 1 and 2048 give 31. Zero would wrap around, so
    // both callers handle it first.
    return (size + GRAIN - 1) / GRAIN - 1;
}

}  // namespace

void* StepFramePool::Allocate(size_t size) {
    if (size == 0 || size > LARGEST_POOLED) {
        return ::operator new(size);
    }
    const size_t sizeClass = ClassOf(size);
    FreeFrame*& list = FreeLists()[sizeClass];
    if (list == nullptr) {
        // The full class size is requested, because the block may later serve any size of its
        // class.
        return ::operator new((sizeClass + 1) * GRAIN);
    }
    FreeFrame* frame = list;
    list = frame->next;
    return frame;
}

void StepFramePool::Release(void* frame, size_t size) {
    if (frame == nullptr) {
        return;
    }
    if (size == 0 || size > LARGEST_POOLED) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& list = FreeLists()[ClassOf(size)];
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = list;
    list = freed;
}

#endif

}  // namespace MainProject
