#include "platform/core/BlockPool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TOWNHOLD_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define TOWNHOLD_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define TOWNHOLD_POISON(block, size) ((void)(block), (void)(size))
#define TOWNHOLD_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace Engine {
namespace {

constexpr std::size_t CLASSES = BlockPool::LARGEST / BlockPool::GRAIN + 1;

using SpareLists = std::array<std::vector<void*>, CLASSES>;

// Never freed: routines of objects destroyed by other static state at exit still release here, and the
// spare blocks stay reachable.
SpareLists& Spare() {
    static auto* spare = new SpareLists;
    return *spare;
}

std::size_t ClassOf(std::size_t size) {
    return (size + BlockPool::GRAIN - 1) / BlockPool::GRAIN;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size > LARGEST) {
        return ::operator new(size);
    }
    std::vector<void*>& list = Spare()[ClassOf(size)];
    if (list.empty()) {
        return ::operator new(ClassOf(size) * GRAIN);
    }
    void* block = list.back();
    list.pop_back();
    TOWNHOLD_UNPOISON(block, ClassOf(size) * GRAIN);
    return block;
}

void BlockPool::Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > LARGEST) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& list = Spare()[ClassOf(size)];
    // Growing the list is the one allocation here: only when more blocks than ever before are free at
    // once.
    TOWNHOLD_POISON(block, ClassOf(size) * GRAIN);
    list.push_back(block);
}

std::size_t BlockPool::SpareCount() {
    std::size_t count = 0;
    for (const std::vector<void*>& list : Spare()) {
        count += list.size();
    }
    return count;
}

}  // namespace Engine
