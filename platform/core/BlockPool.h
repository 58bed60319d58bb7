#pragma once

#include <cstddef>

namespace Engine {

/// Memory for the small blocks the engine makes and drops all the time (routine frames and their
/// scheduler records): a freed block goes on a list by size and the next request of that size takes
/// it back, so a game that starts a routine per hit allocates nothing once its busiest moment has been
/// seen. Blocks past `LARGEST` come from the heap. One thread only, as the frame loop. In a sanitizer
/// build a block on the list is poisoned, so a use after release is still caught.
class BlockPool {
public:
    static constexpr std::size_t GRAIN = 16;      ///< bytes; sizes round up to this
    static constexpr std::size_t LARGEST = 4096;  ///< bytes; larger blocks are not kept

    static void* Allocate(std::size_t size);
    /// `size` as given to `Allocate`.
    static void Release(void* block, std::size_t size) noexcept;
    /// Blocks waiting on the lists (for tests).
    static std::size_t SpareCount();
};

/// A standard allocator over `BlockPool`, for `std::allocate_shared` and containers.
template <class T>
struct BlockPoolAllocator {
    using value_type = T;

    BlockPoolAllocator() = default;
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { BlockPool::Release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const BlockPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
