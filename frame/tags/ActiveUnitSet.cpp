#include "frame/tags/ActiveUnitSet.h"

#include "frame/units/IUnit.h"

namespace MainProject {

std::pair<ActiveUnitSet::const_iterator, bool> ActiveUnitSet::insert(const Handle& handle) {
    const auto inserted = handles.insert(handle);
    // A handle whose unit already left its life is kept as the set would, but never found.
    if (inserted.second) {
        if (UnitPart::IUnit* unit = handle.Value()) {
            grid.Add(static_cast<uint64_t>(handle.Id()), unit->transform(),
                     const_cast<Handle*>(&*inserted.first));
        }
    }
    return inserted;
}

size_t ActiveUnitSet::erase(const Handle& handle) {
    const size_t erased = handles.erase(handle);
    if (erased != 0) {
        grid.Remove(static_cast<uint64_t>(handle.Id()));
    }
    return erased;
}

void ActiveUnitSet::clear() {
    for (const Handle& handle : handles) {
        grid.Remove(static_cast<uint64_t>(handle.Id()));
    }
    handles.clear();
}

}  // namespace MainProject
