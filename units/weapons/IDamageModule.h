#pragma once

#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace MainProject::WeaponPart {

/// Raised after every hit a damage module deals, with the target's scene object and the hit point.
using DoDamageEvent = Engine::Event<Engine::SceneObject*, Engine::Vector3>;

/// A module that hurts targets and tells others (the sound module) about each hit.
class IDamageModule {
public:
    virtual ~IDamageModule() = default;
    virtual DoDamageEvent& OnDoDamage() = 0;
};

}  // namespace MainProject::WeaponPart
