#pragma once

#include "platform/core/math/Vector3.h"

namespace Helpers {

/// One pointer's state in a frame: a finger or the mouse.
struct InputInfo {
    int Id = 0;                     ///< finger id; 0 for the mouse
    Engine::Vector3 InputPosition;  ///< screen position, pixels from the bottom-left; z 0 for touches
    bool InputDounValue = false;    ///< pressed this frame
    bool InputUpValue = false;      ///< released or cancelled this frame
    bool InputHoldValue = false;    ///< held

    bool InputAnyValue() const { return InputDounValue || InputUpValue || InputHoldValue; }
};

}  // namespace Helpers
