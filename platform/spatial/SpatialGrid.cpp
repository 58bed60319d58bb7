/*
 * Files entries under hashed x/z cells and keeps them there while their transforms move. Add reads
 * a position, registers the slot with TransformWatchers and places it; later moves arrive through
 * MoveEntry during a flush, and a vanished transform arrives through ForgetEntry. An entry keeps
 * its slot number for life, because the buckets, the id map and the watchers all refer to it by
 * slot.
 */
#include "platform/spatial/SpatialGrid.h"

#include "platform/core/Transform.h"

namespace Engine {

namespace {
// Must be a power of two: BucketOf masks the hash with the size minus one, and Grow keeps this by
// doubling.
constexpr size_t FIRST_BUCKETS = 64;
}

SpatialGrid::SpatialGrid(float cellSize)
    : cellSize(cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : DEFAULT_CELL_SIZE),
      buckets(FIRST_BUCKETS) {}

SpatialGrid::~SpatialGrid() {
    // The watchers hold a raw pointer to this grid, so each live entry is unhooked before the
    // grid's memory goes.
    for (uint32_t slot = 0; slot < entries.size(); ++slot) {
        if (entries[slot].live) {
            TransformWatchers::Unwatch(entries[slot].watchKey, *this, slot);
        }
    }
}

void SpatialGrid::Add(uint64_t id, Transform& transform, void* payload) {
    Remove(id);
    // Keeps at least one bucket per live entry: the 65th entry turns 64 buckets into 128.
    if (static_cast<size_t>(liveCount) + 1 > buckets.size()) {
        Grow();
    }
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& entry = entries[slot];
    entry.id = id;
    entry.payload = payload;
    entry.position = transform.Position();
    entry.live = true;
    entry.watchKey = TransformWatchers::Watch(transform, *this, slot);
    slotsById[id] = slot;
    ++liveCount;
    Place(slot);
}

bool SpatialGrid::Remove(uint64_t id) {
    const auto found = slotsById.find(id);
    if (found == slotsById.end()) {
        return false;
    }
    const uint32_t slot = found->second;
    TransformWatchers::Unwatch(entries[slot].watchKey, *this, slot);
    Free(slot);
    return true;
}

void SpatialGrid::ForgetEntry(uint32_t slot) {
    if (slot < entries.size() && entries[slot].live) {
        Free(slot);
    }
}

// Unplace and the map erase read the entry's bucket and id, so both come before the reset.
void SpatialGrid::Free(uint32_t slot) {
    Unplace(slot);
    Entry& entry = entries[slot];
    slotsById.erase(entry.id);
    entry = Entry{};
    freeSlots.push_back(slot);
    --liveCount;
}

void SpatialGrid::MoveEntry(uint32_t slot, Vector3 position) {
    Entry& entry = entries[slot];
    if (!entry.live) {
        return;
    }
    const bool wasNear = entry.bucket != FAR;
    // Within one cell only the position changes: with 4 m cells, x going from 5 to 7 stays in cell
    // 1, while 8 belongs to cell 2 and needs refiling.
    if (wasNear && IsNear(position) && CellOf(position.x) == entry.cellX &&
        CellOf(position.z) == entry.cellZ) {
        entry.position = position;
        return;
    }
    Unplace(slot);
    entry.position = position;
    Place(slot);
}

void SpatialGrid::Place(uint32_t slot) {
    Entry& entry = entries[slot];
    if (!IsNear(entry.position)) {
        // Also where NaN lands: every comparison above fails for it.
        entry.bucket = FAR;
        entry.indexInBucket = static_cast<uint32_t>(farSlots.size());
        farSlots.push_back(slot);
        return;
    }
    entry.cellX = CellOf(entry.position.x);
    entry.cellZ = CellOf(entry.position.z);
    if (nearCount == 0 && maxCellX < minCellX) {
        minCellX = maxCellX = entry.cellX;
        minCellZ = maxCellZ = entry.cellZ;
    } else {
        minCellX = std::min(minCellX, entry.cellX);
        maxCellX = std::max(maxCellX, entry.cellX);
        minCellZ = std::min(minCellZ, entry.cellZ);
        maxCellZ = std::max(maxCellZ, entry.cellZ);
    }
    entry.bucket = BucketOf(entry.cellX, entry.cellZ);
    std::vector<uint32_t>& bucket = buckets[entry.bucket];
    entry.indexInBucket = static_cast<uint32_t>(bucket.size());
    bucket.push_back(slot);
    ++nearCount;
}

// Removes in constant time by moving the list's last slot into the gap and correcting that slot's
// index. If the entry is itself the last, it overwrites itself and is popped.
void SpatialGrid::Unplace(uint32_t slot) {
    Entry& entry = entries[slot];
    std::vector<uint32_t>& list = entry.bucket == FAR ? farSlots : buckets[entry.bucket];
    const uint32_t last = list.back();
    list[entry.indexInBucket] = last;
    entries[last].indexInBucket = entry.indexInBucket;
    list.pop_back();
    if (entry.bucket != FAR) {
        --nearCount;
    }
}

void SpatialGrid::Grow() {
    for (std::vector<uint32_t>& bucket : buckets) {
        bucket.clear();
    }
    buckets.resize(buckets.size() * 2);
    // Cell coordinates don't depend on the bucket count, so only the hash is masked again. The far
    // list keeps its indices.
    for (uint32_t slot = 0; slot < entries.size(); ++slot) {
        Entry& entry = entries[slot];
        if (entry.live && entry.bucket != FAR) {
            entry.bucket = BucketOf(entry.cellX, entry.cellZ);
            entry.indexInBucket = static_cast<uint32_t>(buckets[entry.bucket].size());
            buckets[entry.bucket].push_back(slot);
        }
    }
}

}  // namespace Engine
