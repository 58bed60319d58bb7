#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "frame/ids/ProxyById.h"
#include "frame/units/UnitEvents.h"

namespace MainProject::UnitPart {

class IUnit;

/// The handle of a unit for one pool life. It relays the unit's alive, death, car and availability
/// events with itself as sender until the unit goes back to the pool. Copies of one handle share
/// its relays; equality and hash go by the captured id alone.
class UnitIdProxy : public ProxyById<IUnit> {
public:
    UnitIdProxy() = default;
    /// Captures the unit's current id and subscribes the four relays on it.
    explicit UnitIdProxy(IUnit& unit);

    /// The handle still has its unit and that unit is available.
    bool IsAvailable() const;

    /// A null handle hands out events that are never raised.
    UnitDeadEvent& OnDead() const;
    /// Raised with false after the relays left the unit: the last thing the handle relays.
    UnitChangeFlagEvent& OnChangeAlive() const;
    UnitChangeCarEvent& OnChangeCar() const;
    UnitChangeFlagEvent& OnChangeIsAvailable() const;

    /// Other is not null and captured the same id.
    bool Equals(const UnitIdProxy& other) const;
    /// Other is present and its current id is the captured id.
    bool Equals(const IUnit* other) const;
    int GetHashCode() const { return id; }

    /// Two null handles are equal; otherwise as `Equals`.
    bool operator==(const UnitIdProxy& other) const;

private:
    struct Relay;
    std::shared_ptr<Relay> relay;
};

}  // namespace MainProject::UnitPart

template <>
struct std::hash<MainProject::UnitPart::UnitIdProxy> {
    size_t operator()(const MainProject::UnitPart::UnitIdProxy& handle) const {
        return std::hash<int>()(handle.GetHashCode());
    }
};
