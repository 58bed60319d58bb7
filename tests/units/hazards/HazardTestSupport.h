#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "support/FakeUnit.h"
#include "units/health/IHealth.h"

// Stand-ins shared by the hazard-zone and attack-ring tests: a unit with a team and a health that keeps
// what it was asked and tells its listeners like a real one.
namespace HazardTesting {

using MainProject::UnitPart::HealthChangeEventType;
using MainProject::UnitPart::HealthChangeRequest;

/// A bare unit that belongs to a team.
class TeamUnit : public Testing::FakeUnit {
public:
    const MainProject::TeamConfig* Team() const override { return team; }
    void SetTeam(const MainProject::TeamConfig* value) override { team = value; }

    const MainProject::TeamConfig* team = nullptr;
};

/// 100 points at most; damage and heal move the current health, clamped, and every request is kept.
class TestHealth : public Engine::Component, public virtual MainProject::UnitPart::IHealth {
public:
    static constexpr float MAX = 100;

    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
    float MaxHealth() const override { return MAX; }
    float CurrentHealth() const override { return current; }
    void DoChange(HealthChangeRequest& request) override {
        requests.push_back(request);
        MainProject::UnitPart::HealthChangeEvent change;
        change.Type = request.Type;
        change.MaxHealth = MAX;
        change.CurrentHealthBefore = current;
        const float amount = request.Value < 0 ? -request.Value : request.Value;
        if (request.Type == HealthChangeEventType::Damage) {
            current = std::max(0.0f, current - amount);
        } else if (request.Type == HealthChangeEventType::Heal) {
            current = std::min(MAX, current + amount);
        } else if (request.Type == HealthChangeEventType::Set) {
            current = std::clamp(amount, 0.0f, MAX);
        }
        change.CurrentHealth = current;
        change.ChangeValue = change.CurrentHealthBefore - current;
        change.ExpectedChangeValue = amount;
        change.ChangeOrigin = request.Origin;
        change.ChangePoint = request.ChangePoint;
        onChange.Raise(change);
    }
    MainProject::UnitPart::HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return false; }
    const Engine::Template* CustomParticles() const override { return nullptr; }
    Engine::Vector3 CustomParticlesRotation() const override { return {}; }

    int Count(HealthChangeEventType type) const {
        return static_cast<int>(
            std::count_if(requests.begin(), requests.end(),
                          [type](const HealthChangeRequest& r) { return r.Type == type; }));
    }

    float current = 50;
    std::vector<HealthChangeRequest> requests;

private:
    MainProject::UnitPart::HealthChangeEventHandler onChange;
};

}  // namespace HazardTesting
