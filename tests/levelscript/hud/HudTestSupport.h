#pragma once

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/IHealth.h"

namespace Testing {

/// A health of 100 points whose current value a test sets directly; each change is announced.
class ScriptedBarHealth : public Engine::Component, public virtual MainProject::UnitPart::IHealth {
public:
    static constexpr float MAX = 100;

    void Set(float value) {
        MainProject::UnitPart::HealthChangeEvent change;
        change.MaxHealth = MAX;
        change.CurrentHealthBefore = current;
        // Values outside 0 to 100 are clamped first, so the announced change is the one that
        // really took place.
        current = std::clamp(value, 0.0f, MAX);
        change.CurrentHealth = current;
        // Losses are positive and gains negative: going from 100 to 60 gives 40, and from 40 to 80
        // gives -40.
        change.ChangeValue = change.CurrentHealthBefore - current;
        onChange.Raise(change);
    }

    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    float MaxHealth() const override { return MAX; }
    float CurrentHealth() const override { return current; }
    // Ignores requests, so the value moves only when a test moves it.
    void DoChange(MainProject::UnitPart::HealthChangeRequest&) override {}
    MainProject::UnitPart::HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return false; }
    const Engine::Template* CustomParticles() const override { return nullptr; }
    Engine::Vector3 CustomParticlesRotation() const override { return {}; }

    // Writing this directly changes the health without raising the event.
    float current = MAX;

private:
    MainProject::UnitPart::HealthChangeEventHandler onChange;
};

}  // namespace Testing
