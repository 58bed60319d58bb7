/*
 * Open-addressing hash set with linear probing, where a slot counts as filled only if its stamp
 * equals the current one. Clear therefore just moves to the next stamp, and Insert doubles the
 * table before it gets more than half full, so a probe always meets a free slot.
 */
#include "frame/tags/ScratchIdSet.h"

#include <algorithm>
#include <bit>

namespace MainProject {
namespace {

uint64_t Mix(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ULL;
    key ^= key >> 33;
    return key;
}

}  // namespace

ScratchIdSet::ScratchIdSet(size_t capacity) {
    // Twice the wanted capacity in slots keeps the probe runs short.
    const size_t slots = std::bit_ceil(std::max<size_t>(capacity * 2, 8));
    keys.resize(slots);
    stamps.resize(slots, 0);
}

void ScratchIdSet::Clear() {
    size = 0;
    // Once the stamp wraps to 0, old stamps could match again, so all are reset and counting
    // restarts at 1.
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
}

size_t ScratchIdSet::SlotOf(uint64_t key) const {
    const size_t mask = keys.size() - 1;
    // The mask works as a modulo because the slot count is a power of two.
    size_t slot = static_cast<size_t>(Mix(key)) & mask;
    while (stamps[slot] == stamp && keys[slot] != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

bool ScratchIdSet::Insert(uint64_t key) {
    size_t slot = SlotOf(key);
    if (stamps[slot] == stamp) {
        return false;
    }
    // With 64 slots the 33rd key grows the table, as 66 > 64; the slot found before is then void.
    if ((size + 1) * 2 > keys.size()) {
        Grow();
        slot = SlotOf(key);
    }
    keys[slot] = key;
    stamps[slot] = stamp;
    ++size;
    return true;
}

void ScratchIdSet::Grow() {
    std::vector<uint64_t> oldKeys(keys.size() * 2);
    std::vector<uint32_t> oldStamps(stamps.size() * 2, 0);
    oldKeys.swap(keys);
    oldStamps.swap(stamps);
    const uint32_t oldStamp = stamp;
    stamp = 1;
    for (size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldStamps[i] == oldStamp) {
            const size_t slot = SlotOf(oldKeys[i]);
            keys[slot] = oldKeys[i];
            stamps[slot] = stamp;
        }
    }
}

}  // namespace MainProject
