#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/vehicle/WheelCollider.h"

namespace MainProject {

/// One wheel of a car's drive model: the simulated wheel and the mesh that shows it.
struct WheelInfo {
    Engine::Ref<Engine::WheelCollider> Wheel;  ///< the simulated wheel
    Engine::Ref<Engine::SceneObject> Visual;   ///< the wheel's mesh; may be empty
    bool UseSteering = false;                  ///< a steered wheel

    template <class V>
    void VisitFields(V& visit) {
        visit("Wheel", Wheel);
        visit("Visual", Visual);
        visit("UseSteering", UseSteering);
    }
};

}  // namespace MainProject
