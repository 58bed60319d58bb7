#pragma once

#include "frame/ids/ITransform.h"

namespace MainProject::FirePart {

/// Something that warms the flammables around its transform.
class IHeater : public virtual ITransform {
public:
    virtual bool IsHeating() const = 0;
    /// World units from the heater's position; a flammable exactly this far is still heated.
    virtual float HeaterRange() const = 0;
    /// Heat added per second of game time to each flammable in range.
    virtual float HeaterPerSecond() const = 0;
};

}  // namespace MainProject::FirePart
