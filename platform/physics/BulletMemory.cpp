#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

constexpr std::size_t GRAIN = 16;           // bytes; sizes round up to this, blocks stay 16-aligned
constexpr std::size_t LARGEST_KEPT = 4096;  // bytes; larger blocks come from the heap and go back to it
constexpr std::size_t CHUNK = 1024 * 1024;  // bytes carved at a time
constexpr std::size_t CLASSES = LARGEST_KEPT / GRAIN;
constexpr uint64_t KEPT_MARK = 0x7068797369637321ull;  // tells our blocks from any other
constexpr uint64_t LARGE_MARK = 0x6c61726765626c6bull;

/// In front of every block, 16 bytes so that the block keeps the heap's alignment.
struct Header {
    uint64_t mark;
    uint64_t sizeClass;
};
static_assert(sizeof(Header) == GRAIN);

struct FreeBlock {
    FreeBlock* next;
};

struct Arena {
    std::mutex lock;  // the library is used from the main thread, but tests may build worlds elsewhere
    std::array<FreeBlock*, CLASSES> spare{};
    char* chunkAt = nullptr;
    std::size_t chunkLeft = 0;
    std::size_t inUse = 0;
};

Arena& Current() {
    // Never destroyed: the library may free blocks while the process exits.
    static Arena* arena = new Arena();
    return *arena;
}

void* Allocate(std::size_t size) {
    const std::size_t sizeClass = (std::max<std::size_t>(size, 1) + GRAIN - 1) / GRAIN;
    if (sizeClass > CLASSES) {
        auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (header == nullptr) {
            return nullptr;
        }
        *header = Header{LARGE_MARK, 0};
        return header + 1;
    }
    Arena& arena = Current();
    const std::lock_guard<std::mutex> guard(arena.lock);
    const std::size_t bytes = sizeof(Header) + sizeClass * GRAIN;
    arena.inUse += sizeClass * GRAIN;
    Header* header = nullptr;
    if (FreeBlock* block = arena.spare[sizeClass - 1]) {
        arena.spare[sizeClass - 1] = block->next;
        header = reinterpret_cast<Header*>(block) - 1;
    } else {
        if (arena.chunkLeft < bytes) {
            // The rest of the old chunk is left unused: a few bytes for far fewer calls to the heap.
            arena.chunkAt = static_cast<char*>(std::malloc(CHUNK));
            if (arena.chunkAt == nullptr) {
                arena.chunkLeft = 0;
                arena.inUse -= sizeClass * GRAIN;
                return nullptr;
            }
            arena.chunkLeft = CHUNK;
        }
        header = reinterpret_cast<Header*>(arena.chunkAt);
        arena.chunkAt += bytes;
        arena.chunkLeft -= bytes;
    }
    *header = Header{KEPT_MARK, sizeClass};
    return header + 1;
}

void Release(void* block) {
    if (block == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(block) - 1;
    if (header->mark == LARGE_MARK) {
        header->mark = 0;
        std::free(header);
        return;
    }
    if (header->mark != KEPT_MARK) {
        // Not ours (made before the library was pointed here): the heap's own.
        std::free(block);
        return;
    }
    Arena& arena = Current();
    const std::lock_guard<std::mutex> guard(arena.lock);
    const std::size_t sizeClass = header->sizeClass;
    arena.inUse -= sizeClass * GRAIN;
    auto* spare = static_cast<FreeBlock*>(block);
    spare->next = arena.spare[sizeClass - 1];
    arena.spare[sizeClass - 1] = spare;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ACTIVE = false;
#else
constexpr bool ACTIVE = true;
#endif

/// Points the library here while the program starts, before anything is built with it.
const bool installed = [] {
    if (ACTIVE) {
        btAlignedAllocSetCustom(&Allocate, &Release);
    }
    return ACTIVE;
}();

}  // namespace

bool BulletMemory::Active() {
    return installed;
}

std::size_t BulletMemory::BytesInUse() {
    if (!installed) {
        return 0;
    }
    Arena& arena = Current();
    const std::lock_guard<std::mutex> guard(arena.lock);
    return arena.inUse;
}

}  // namespace Engine
