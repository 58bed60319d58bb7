/*
 * Keeps one health value and changes it through `DoChange`, which normalises the request, applies
 * it within 0 and the maximum, then pushes the body, shows effects and raises the change event.
 * Waking finds the unit and move controller that later calls use. Enabling and disabling add and
 * remove the health bar of the level's panel.
 */
#include "units/health/UnitHealth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/context/InGameContext.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/units/IUnit.h"
#include "levelscript/hud/HealthBarPanel.h"
#include "levelscript/hud/UiInGame.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/movement/IUnitMoveController.h"

namespace MainProject::UnitPart {
namespace {

constexpr int BLOOD_ROLL_RANGE = 100;

// Looked up anew on each call; null without a level context or its UI, and callers then skip the
// bar.
UiPart::HealthBarPanel* LevelHealthBarPanel() {
    if (InGameContext::Current == nullptr || InGameContext::Current->UiInGame == nullptr) {
        return nullptr;
    }
    return InGameContext::Current->UiInGame->GetObject().GetComponentInChildren<UiPart::HealthBarPanel>(true);
}

}  // namespace

TOWNHOLD_COMPONENT(UnitHealth);

void UnitHealth::Awake() {
    moveController = Engine::Ref<IUnitMoveController>(GetObject().GetComponent<IUnitMoveController>());
    unit = Engine::Ref<IUnit>(GetObject().GetComponent<IUnit>());
}

void UnitHealth::OnEnable() {
    if (!useHealthbar) {
        return;
    }
    if (UiPart::HealthBarPanel* panel = LevelHealthBarPanel()) {
        panel->Add(this, unit.Get(), Engine::Vector3::Up() * healthbarOffset);
    }
}

// Asks for removal whatever `useHealthbar` says, so switching the flag off while enabled leaves no
// bar behind.
void UnitHealth::OnDisable() {
    if (UiPart::HealthBarPanel* panel = LevelHealthBarPanel()) {
        panel->Remove(this);
    }
}

void UnitHealth::DoChange(HealthChangeRequest& request) {
    request.Value = std::abs(request.Value);
    const float before = currentHealth;
    // Taken before death protection lowers the value, so listeners can compare the asked amount
    // with the real change.
    const float expectedChange = request.Value;
    const float maximum = defaultMaxHealth;
    // The inner `max` keeps the upper bound from falling below 0, which `std::clamp` does not
    // allow.
    const auto clamp = [maximum](float value) { return std::clamp(value, 0.0f, std::max(maximum, 0.0f)); };

    switch (request.Type) {
        case HealthChangeEventType::Set:
            currentHealth = clamp(request.Value);
            break;
        case HealthChangeEventType::Damage:
            // Below half the maximum a hit is halved first; a hit that would still reach 0 is then
            // dropped whole. With a maximum of 100, a hit of 60 at 40 becomes 30 and leaves 10,
            // while at 20 it becomes 0 and leaves 20.
            if (protectDeath) {
                if (currentHealth < maximum * 0.5f) {
                    request.Value *= 0.5f;
                }
                if (currentHealth - request.Value <= 0.0f) {
                    request.Value = 0.0f;
                }
            }
            currentHealth = clamp(currentHealth - request.Value);
            break;
        case HealthChangeEventType::Heal:
            currentHealth = clamp(currentHealth + request.Value);
            break;
        default:
            break;
    }

    // The push does not depend on the type or on health lost, so a hit cut to 0 still moves the
    // body.
    if (IUnitMoveController* move = moveController.Get();
        move != nullptr && request.Force.Force.SqrMagnitude() > std::numeric_limits<float>::denorm_min()) {
        move->AddForce(request.Force.Force, request.Force.ForceMode);
    }

    const Engine::Vector3 position = GetTransform().Position();
    if (bloodParticle != nullptr && request.Type == HealthChangeEventType::Damage) {
        const int roll = Engine::Random::Range(0, BLOOD_ROLL_RANGE);
        // The comparison is strict: a chance of 60 passes for rolls up to 59, and a chance of 0
        // never passes.
        if (bloodChance > static_cast<float>(roll)) {
            PopParticle(bloodParticle, position);
        }
    }
    // Only the step from above 0 down to 0 counts, so further hits on a dead target do not repeat
    // the effect. A `Set` to 0 triggers it too.
    if (onDeathParticle != nullptr && before > 0.0f && currentHealth <= 0.0f) {
        PopParticle(onDeathParticle, position + Engine::Vector3::Up() * yDeathOffset);
    }

    // Healing 30 at 90 of 100 reports a change of -10 and an expected change of 30.
    const HealthChangeEvent change{
        request.Type,           maximum,        currentHealth,  before,
        before - currentHealth, expectedChange, request.Origin, request.ChangePoint};
    onChange.Raise(change);
}

void UnitHealth::PopParticle(const Engine::Template* particle, Engine::Vector3 position) const {
    if (InGameContext::Current == nullptr || InGameContext::Current->ParticlesPool == nullptr) {
        return;
    }
    // Effects come back to the pool by themselves once they have played.
    InGameContext::Current->ParticlesPool->Pop(particle, position, Engine::Quaternion::Identity(), true);
}

}  // namespace MainProject::UnitPart
