#pragma once

#include <cstddef>
#include <functional>

#include "frame/ids/ProxyById.h"

namespace MainProject::UnitPart {

class IUnit;

/// The handle of a unit for one pool life. Equality and hash go by the captured id alone.
class UnitIdProxy : public ProxyById<IUnit> {
public:
    UnitIdProxy() = default;
    explicit UnitIdProxy(IUnit& unit);

    /// Other is not null and captured the same id.
    bool Equals(const UnitIdProxy& other) const;
    /// Other is present and its current id is the captured id.
    bool Equals(const IUnit* other) const;
    int GetHashCode() const { return id; }

    /// Two null handles are equal; otherwise as `Equals`.
    bool operator==(const UnitIdProxy& other) const;
};

}  // namespace MainProject::UnitPart

template <>
struct std::hash<MainProject::UnitPart::UnitIdProxy> {
    size_t operator()(const MainProject::UnitPart::UnitIdProxy& handle) const {
        return std::hash<int>()(handle.GetHashCode());
    }
};
