#pragma once

#include <string>

#include "frame/units/UnitIdProxy.h"

namespace MainProject {

/// One unit on the wanted list.
struct WantedInfo {
    std::string Name;            ///< the unit's scene-object name when it was listed
    UnitPart::UnitIdProxy Unit;  ///< the wanted unit
    float UnseenTime = 0;        ///< seconds of game time since a pursuer was last close, >= 0
};

}  // namespace MainProject
