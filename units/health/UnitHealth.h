#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "units/health/IHealth.h"

namespace MainProject::UnitPart {

class IUnit;
class IUnitMoveController;

/// The health of anything that can be hurt or healed (units, resource nodes, fences, structures).
/// It applies change requests (clamping, death protection), pushes the body by the hit's force,
/// shows blood and death effects, and tells everyone through `OnChange`.
class UnitHealth : public Engine::Component, public virtual IHealth {
public:
    float MaxHealth() const override { return defaultMaxHealth; }
    float CurrentHealth() const override { return currentHealth; }
    void DoChange(HealthChangeRequest& request) override;
    HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return showEffectsOnHit; }
    const Engine::Template* CustomParticles() const override { return customHitParticles; }
    Engine::Vector3 CustomParticlesRotation() const override { return customParticlesRotation; }

    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    /// A new maximum; the current health stays as it is.
    void ChangeMaxHealth(float value) { defaultMaxHealth = value; }
    /// Death protection, switched by the level script.
    void SetPlotProtection(bool value) { protectDeath = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultMaxHealth", defaultMaxHealth);
        visit("customHitParticles", customHitParticles);
        visit("showEffectsOnHit", showEffectsOnHit);
        visit("healthbarOffset", healthbarOffset);
        visit("useHealthbar", useHealthbar);
        visit("customParticlesRotation", customParticlesRotation);
        visit("onDeathParticle", onDeathParticle);
        visit("yDeathOffset", yDeathOffset);
        visit("bloodChance", bloodChance);
        visit("bloodParticle", bloodParticle);
        visit("protectDeath", protectDeath);
    }

private:
    void PopParticle(const Engine::Template* particle, Engine::Vector3 position) const;

    float defaultMaxHealth = 100;                     // health points, >= 0
    Engine::Ref<IUnitMoveController> moveController;  // found on wake; may be missing
    Engine::Ref<IUnit> unit;                          // found on wake; may be missing
    float currentHealth = 0;                          // 0 until the first Set
    HealthChangeEventHandler onChange;
    const Engine::Template* customHitParticles = nullptr;
    bool showEffectsOnHit = true;
    float healthbarOffset = 1.7f;  // metres above the object
    bool useHealthbar = true;
    Engine::Vector3 customParticlesRotation;  // Euler degrees
    const Engine::Template* onDeathParticle = nullptr;
    float yDeathOffset = 0.5f;  // metres above the object
    float bloodChance = 60;     // percent per damage, [0, 100]
    const Engine::Template* bloodParticle = nullptr;
    bool protectDeath = false;
};

}  // namespace MainProject::UnitPart
