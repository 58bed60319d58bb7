#pragma once

#include <cstddef>
#include <unordered_set>
#include <utility>

#include "frame/units/UnitIdProxy.h"
#include "platform/core/math/Vector3.h"
#include "platform/spatial/SpatialGrid.h"

namespace MainProject {

/// The handles of the enabled units (compared by captured id, as a set of handles), with a spatial
/// index over their units' positions so that nearest-unit searches touch only the units around the
/// point. Reads like a standard set of handles.
class ActiveUnitSet {
public:
    using Handle = UnitPart::UnitIdProxy;
    using const_iterator = std::unordered_set<Handle>::const_iterator;

    void reserve(size_t count) { handles.reserve(count); }
    std::pair<const_iterator, bool> insert(const Handle& handle);
    size_t erase(const Handle& handle);
    void clear();
    bool contains(const Handle& handle) const { return handles.contains(handle); }
    size_t size() const { return handles.size(); }
    bool empty() const { return handles.empty(); }
    const_iterator begin() const { return handles.begin(); }
    const_iterator end() const { return handles.end(); }

    /// The unit of a live handle nearest to `from`, at most `range` metres away (3D, at its own
    /// transform), that `accept` takes; among equally near ones the lowest id. `accept` runs only on
    /// units nearer than the best so far. Null when there is none.
    template <class Accept>
    UnitPart::IUnit* FindNearest(Engine::Vector3 from, float range, Accept&& accept);

private:
    std::unordered_set<Handle> handles;
    Engine::SpatialGrid grid;  // payload: the handle in `handles` (nodes keep their address)
};

template <class Accept>
UnitPart::IUnit* ActiveUnitSet::FindNearest(Engine::Vector3 from, float range, Accept&& accept) {
    UnitPart::IUnit* found = nullptr;
    grid.Nearest(from, range, [&](void* payload) {
        UnitPart::IUnit* unit = static_cast<const Handle*>(payload)->Value();
        if (unit == nullptr || !accept(*unit)) {
            return false;
        }
        found = unit;
        return true;
    });
    return found;
}

}  // namespace MainProject
