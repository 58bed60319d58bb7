/*
 * Keeps one process-wide table of layer names and collision bits, filled on first use from the
 * PhysicsLayers asset or from built-in names. Lookups and changes go through Loaded, which fills
 * the table when there is none. Reset drops it, along with any run-time changes made by
 * SetCollide.
 */
#include "platform/physics/layers/LayerTable.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/layers/PhysicsLayers.h"

namespace Engine {
namespace {

constexpr const char* ASSET_PATH = "resources/PhysicsLayers";

std::unique_ptr<LayerTable::Table>& Current() {
    static std::unique_ptr<LayerTable::Table> table;
    return table;
}

bool InRange(int layer) {
    return layer >= 0 && layer < LayerTable::LAYER_COUNT;
}

}  // namespace

LayerTable::Table& LayerTable::Loaded() {
    std::unique_ptr<Table>& table = Current();
    if (table) {
        return *table;
    }
    // The table must be in place before it is filled: IndexOf and SetCollide below call Loaded
    // again, and would recurse without end if it were still null.
    table = std::make_unique<Table>();
    // Every pair starts out colliding; ignored pairs then clear bits.
    table->collidesWith.fill(~0u);
    bool missing = false;
    const Asset* loaded = AssetDatabase::LoadIfPresent(ASSET_PATH, missing);
    const auto* asset = dynamic_cast<const PhysicsLayers*>(loaded);
    if (loaded != nullptr && asset == nullptr) {
        Log::Error(
            "[Physics] resources/PhysicsLayers is not a PhysicsLayers asset; using the built-in layers");
    }
    if (asset == nullptr) {
        // A content folder without the table (tests, tools) still gets the usual names; all layers collide.
        table->names[0] = "Default";
        table->names[1] = "TransparentFX";
        table->names[2] = "Ignore Raycast";
        table->names[4] = "Water";
        table->names[5] = "UI";
        table->names[8] = "Ragdoll";
        return *table;
    }
    if (asset->Names.size() > LAYER_COUNT) {
        Log::Error("[Physics] PhysicsLayers: more than 32 layer names; the rest are ignored");
    }
    for (size_t i = 0; i < asset->Names.size() && i < LAYER_COUNT; ++i) {
        table->names[i] = asset->Names[i];
    }
    // Runs after the names are copied, since IndexOf looks them up in this same table.
    for (const LayerPair& pair : asset->IgnoredPairs) {
        const int a = IndexOf(pair.A);
        const int b = IndexOf(pair.B);
        if (a < 0 || b < 0) {
            Log::Error("[Physics] PhysicsLayers: ignored pair '" + pair.A + "'/'" + pair.B +
                       "' names an unknown layer; the pair still collides");
            continue;
        }
        SetCollide(a, b, false);
    }
    return *table;
}

int LayerTable::IndexOf(std::string_view name) {
    // Unused slots hold "", so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    const Table& table = Loaded();
    for (int i = 0; i < LAYER_COUNT; ++i) {
        // If a name is listed twice, the lowest index wins.
        if (table.names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

// The reference points into the table for a valid layer, so it must not be kept across Reset.
const std::string& LayerTable::NameOf(int layer) {
    static const std::string none;
    return InRange(layer) ? Loaded().names[static_cast<size_t>(layer)] : none;
}

bool LayerTable::Collide(int layerA, int layerB) {
    if (!InRange(layerA) || !InRange(layerB)) {
        return true;
    }
    return (Loaded().collidesWith[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

// Tests whole sets at once by walking the layers of one set and masking each row with the other.
// One direction is enough because SetCollide keeps the table symmetric.
bool LayerTable::AnyCollide(uint64_t layersA, uint64_t layersB) {
    if (layersA == 0 || layersB == 0) {
        return false;
    }
    // Must come before the loop: the outside bit is number 32, which would index past the 32 rows.
    if (((layersA | layersB) & OUTSIDE_LAYER_BIT) != 0) {
        return true;
    }
    const Table& table = Loaded();
    // `rest & (rest - 1)` drops the lowest set bit, so 0b101 visits layers 0 and 2 and then stops.
    for (uint64_t rest = layersA; rest != 0; rest &= rest - 1) {
        const int layer = __builtin_ctzll(rest);
        if ((table.collidesWith[static_cast<size_t>(layer)] & layersB) != 0) {
            return true;
        }
    }
    return false;
}

void LayerTable::SetCollide(int layerA, int layerB, bool collide) {
    if (!InRange(layerA) || !InRange(layerB)) {
        Log::Error("[Physics] layer collision change for a layer outside 0..31; nothing changed");
        return;
    }
    Table& table = Loaded();
    // Both rows are written, so the answer does not depend on the order of the layers. For layers
    // 2 and 5, bit 5 of row 2 and bit 2 of row 5 change.
    const auto set = [&](int row, int column) {
        uint32_t& bits = table.collidesWith[static_cast<size_t>(row)];
        bits = collide ? (bits | (1u << column)) : (bits & ~(1u << column));
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

void LayerTable::Reset() {
    Current().reset();
}

}  // namespace Engine
