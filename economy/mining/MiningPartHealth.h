#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "units/health/IHealth.h"

namespace MainProject {

class MiningObject;

/// Put on the collider of a part of an assembled node: a tool striking the part strikes the node.
/// Weapons find a health on the object whose collider they touch; this one hands every request to
/// the node's own health and answers as the node, so the mining rules see the node.
class MiningPartHealth : public Engine::Component, public virtual UnitPart::IHealth {
public:
    float MaxHealth() const override;
    float CurrentHealth() const override;
    void DoChange(UnitPart::HealthChangeRequest& request) override;
    UnitPart::HealthChangeEventHandler& OnChange() override;
    bool ShowEffectsOnHit() const override;
    const Engine::Template* CustomParticles() const override;
    Engine::Vector3 CustomParticlesRotation() const override;
    /// The node's object (its own until a node is found).
    Engine::SceneObject& sceneObject() const override;
    Engine::Transform& transform() const override;

    template <class V>
    void VisitFields(V&) {}

private:
    /// The health of the nearest node above; null without one.
    UnitPart::IHealth* NodeHealth() const;

    mutable Engine::Ref<UnitPart::IHealth> nodeHealth;  // found on first use
    UnitPart::HealthChangeEventHandler noChanges;       // handed out without a node; never raised
};

}  // namespace MainProject
