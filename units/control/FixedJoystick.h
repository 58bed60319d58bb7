#pragma once

#include "units/control/Joystick.h"

namespace MainProject {

/// A stick that stays where it was placed.
class FixedJoystick : public Joystick {
public:
    template <class V>
    void VisitFields(V& visit) {
        Joystick::VisitFields(visit);
    }
};

}  // namespace MainProject
