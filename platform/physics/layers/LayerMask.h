#pragma once

#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace Engine {

class ReadContext;

/// A set of layers as bits (bit i is layer i). Layer names come from the project's PhysicsLayers asset.
/// Authored as a number or as a list of layer names.
struct LayerMask {
    static constexpr int LAYER_COUNT = 32;

    int Value = 0;  ///< bit i set: layer i is in the set; any 32-bit pattern

    LayerMask() = default;
    LayerMask(int value) : Value(value) {}
    operator int() const { return Value; }
    bool Contains(int layer) const {
        return layer >= 0 && layer < LAYER_COUNT && ((Value >> layer) & 1) != 0;
    }

    /// The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return (0 | ... | MaskOf(std::string_view(names)));
    }
    static int MaskOf(std::string_view name);

    static bool ReadFrom(const Json& json, LayerMask& out, ReadContext& context);
};

}  // namespace Engine
