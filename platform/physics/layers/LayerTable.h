#pragma once

// Engine-internal: the layer names and the layer collision table in use, read from the project's
// PhysicsLayers asset on first use and changeable at run time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class LayerTable {
public:
    static constexpr int LAYER_COUNT = 32;

    /// -1 when no layer has that name.
    static int IndexOf(std::string_view name);
    /// "" for an unnamed or out-of-range layer.
    static const std::string& NameOf(int layer);
    static bool Collide(int layerA, int layerB);
    static void SetCollide(int layerA, int layerB, bool collide);
    /// A set of layers as bits, for `AnyCollide`; a layer outside 0..31 collides with every layer.
    static constexpr uint64_t OUTSIDE_LAYER_BIT = 1ull << LAYER_COUNT;
    static uint64_t BitOf(int layer) {
        return layer >= 0 && layer < LAYER_COUNT ? 1ull << layer : OUTSIDE_LAYER_BIT;
    }
    /// Whether some layer of one set collides with some layer of the other.
    static bool AnyCollide(uint64_t layersA, uint64_t layersB);
    /// Forgets the table; the next use reads the asset again.
    static void Reset();

    struct Table {
        std::array<std::string, LAYER_COUNT> names;
        std::array<uint32_t, LAYER_COUNT> collidesWith;  ///< bit j of row i: layers i and j collide
    };

private:
    static Table& Loaded();
};

}  // namespace Engine
