#pragma once

#include "platform/core/Event.h"

namespace Engine {
class SceneObject;
}

namespace MainProject::WeaponPart {

/// Raised with the weapon's model each time the model module places it (every activation).
using AddVisualEvent = Engine::Event<Engine::SceneObject*>;

/// A module that shows the weapon's model; muzzle flashes attach to it.
class IVisualModule {
public:
    virtual ~IVisualModule() = default;
    virtual AddVisualEvent& OnAddVisual() = 0;
};

}  // namespace MainProject::WeaponPart
