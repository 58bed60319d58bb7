/*
 * Turns layer names into bits through LayerTable, and reads a mask from JSON as either an integer
 * or an array of names.
 */
#include "platform/physics/layers/LayerMask.h"

#include "platform/data/ReadContext.h"
#include "platform/physics/layers/LayerTable.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) {
    return LayerTable::IndexOf(name);
}

std::string LayerMask::LayerToName(int layer) {
    return LayerTable::NameOf(layer);
}

int LayerMask::MaskOf(std::string_view name) {
    const int layer = NameToLayer(name);
    // The shift is unsigned so that layer 31 is well defined; layer 2 gives 4.
    return layer < 0 ? 0 : static_cast<int>(1u << layer);
}

bool LayerMask::ReadFrom(const Json& json, LayerMask& out, ReadContext& context) {
    if (json.is_number_integer()) {
        // Only the low 32 bits are kept, so 4294967295 becomes -1, all layers.
        out.Value = static_cast<int>(json.get<int64_t>());
        return true;
    }
    if (!json.is_array()) {
        context.Error("expected a layer mask as a number or a list of layer names");
        return false;
    }
    int mask = 0;
    for (const Json& name : json) {
        // A non-string entry takes the unknown-name path: it is reported and skipped, while the
        // remaining names still count.
        const int layer = name.is_string() ? NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            context.Error("unknown layer " + name.dump() + " in a layer mask");
            continue;
        }
        mask |= static_cast<int>(1u << layer);
    }
    out.Value = mask;
    return true;
}

}  // namespace Engine
