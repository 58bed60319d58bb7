#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// Everything an interface tree's layout depends on, flattened in tree order, to tell whether anything
/// changed since the tree was last laid out. Values are compared bit for bit, so a NaN equals itself and
/// never makes the tree look changed.
class LayoutInputs {
public:
    void Clear() { values.clear(); }
    void Add(uint64_t value) { values.push_back(value); }
    void Add(bool value) { values.push_back(value ? 1u : 0u); }
    void Add(int value) { values.push_back(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Add(float value) { values.push_back(std::bit_cast<uint32_t>(value)); }
    void Add(Vector2 value) {
        Add(value.x);
        Add(value.y);
    }
    void Add(Vector3 value) {
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }
    /// Identity only: which object sits where in the tree.
    void Add(const void* identity) { values.push_back(reinterpret_cast<uintptr_t>(identity)); }

    bool operator==(const LayoutInputs& other) const { return values == other.values; }
    /// Takes `other`'s values, leaving it this one's buffer to reuse.
    void Swap(LayoutInputs& other) { values.swap(other.values); }

private:
    std::vector<uint64_t> values;
};

}  // namespace Engine
