#pragma once

#include "frame/ids/ISceneObject.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/HealthChangeRequest.h"

namespace Engine {
class Template;
}

namespace MainProject::UnitPart {

using HealthChangeEventHandler = Engine::Event<const HealthChangeEvent&>;

/// Anything that can be hurt or healed. Nothing writes health directly: every change is a request.
class IHealth : public virtual ISceneObject {
public:
    virtual float MaxHealth() const = 0;
    virtual float CurrentHealth() const = 0;
    /// Applies the request; its value may be rewritten (absolute, protected).
    virtual void DoChange(HealthChangeRequest& request) = 0;
    /// Raised after every change request, whatever its type.
    virtual HealthChangeEventHandler& OnChange() = 0;
    /// Whether hit modules show their hit particles on this target.
    virtual bool ShowEffectsOnHit() const = 0;
    /// A hit particle that replaces the weapon's own; null for none.
    virtual const Engine::Template* CustomParticles() const = 0;
    /// Rotation of the custom particle, Euler degrees.
    virtual Engine::Vector3 CustomParticlesRotation() const = 0;
};

}  // namespace MainProject::UnitPart
