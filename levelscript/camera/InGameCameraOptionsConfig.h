#pragma once

#include "platform/data/Reflected.h"

namespace Engine {
class Template;
}

namespace MainProject {

/// The gameplay cameras used when the controlled object brings none of its own.
///
///     {"type": "InGameCameraOptionsConfig", "DefaultUnitCameraTemplate": "cameras/UnitCamera",
///      "DefaultCarCameraTemplate": "cameras/CarCamera"}
class InGameCameraOptionsConfig : public Engine::Asset {
public:
    const Engine::Template* DefaultUnitCameraTemplate = nullptr;  ///< virtual-camera template on foot
    const Engine::Template* DefaultCarCameraTemplate = nullptr;   ///< virtual-camera template at the wheel

    template <class V>
    void VisitFields(V& visit) {
        visit("DefaultUnitCameraTemplate", DefaultUnitCameraTemplate);
        visit("DefaultCarCameraTemplate", DefaultCarCameraTemplate);
    }
};

}  // namespace MainProject
