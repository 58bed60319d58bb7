#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MainProject {

/// A set of 64-bit identities for the distinct-holder queries of the tag registry. Emptying it is
/// O(1) and keeps its storage, so a reused set allocates only when it grows past its largest size.
class ScratchIdSet {
public:
    explicit ScratchIdSet(size_t capacity = 32);

    /// Empties the set, keeping its storage.
    void Clear();
    /// Adds the identity; false when it was already there.
    bool Insert(uint64_t key);
    bool Contains(uint64_t key) const { return stamps[SlotOf(key)] == stamp; }
    size_t Size() const { return size; }

private:
    void Grow();
    size_t SlotOf(uint64_t key) const;

    std::vector<uint64_t> keys;
    std::vector<uint32_t> stamps;  // a slot is used when its stamp is the current one
    uint32_t stamp = 1;
    size_t size = 0;
};

}  // namespace MainProject
