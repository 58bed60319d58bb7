/*
 * Reads an item count range from JSON, refusing malformed input with an error in the read context.
 */
#include "economy/mining/MiningVisuals.h"

#include <limits>

#include "platform/data/ReadContext.h"

namespace MainProject {

// `out` is written after both numbers pass, so a failed read leaves it as it was. [2, 5] is read;
// [2, 5.5] and [2, 3000000000] are refused, the latter for exceeding `int`.
bool ItemCountRange::ReadFrom(const Engine::Json& json, ItemCountRange& out, Engine::ReadContext& context) {
    const auto whole = [](const Engine::Json& value) {
        return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
               value.get<int64_t>() <= std::numeric_limits<int>::max();
    };
    if (!json.is_array() || json.size() != 2 || !whole(json[0]) || !whole(json[1])) {
        context.Error("expected a whole-number range [min, max], found " + json.dump());
        return false;
    }
    out.x = json[0].get<int>();
    out.y = json[1].get<int>();
    return true;
}

}  // namespace MainProject
