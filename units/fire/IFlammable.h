#pragma once

#include "frame/ids/IInGameObject.h"
#include "units/fire/FlameState.h"

namespace MainProject::FirePart {

/// Something that heats up and burns; extinguishers take its heat away.
class IFlammable : public virtual IInGameObject {
public:
    virtual float HeatLevel() const = 0;
    /// The only way heat changes (spreading, extinguishers).
    virtual void SetHeatLevel(float value) = 0;
    virtual float MaxHeatLevel() const = 0;
    virtual FirePart::FlameState FlameState() const = 0;
};

}  // namespace MainProject::FirePart
