/*
 * Carries a structure's health between its live health component and its save record. The start
 * applies the record and then subscribes; from then on each health change raises `OnChange`, and
 * `UpdateSavableData` writes the current value back under the save name.
 */
#include "economy/structures/HealthObjectBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/saves/GameSaveData.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/IHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(HealthObjectBase);

std::string HealthObjectBase::GetSaveName() const {
    return uniqueName.empty() ? GetObject().Name() : uniqueName;
}

void HealthObjectBase::Awake() {
    SavableObjectBase::Awake();
    health = GetComponent<UnitPart::IHealth>();
}

void HealthObjectBase::Start() {
    SavableObjectBase::Start();
    // Subscribed only after the load, so the restored value does not queue a save.
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().Subscribe(this, &HealthObjectBase::HealthOnOnChange);
    }
}

void HealthObjectBase::OnDestroy() {
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().UnsubscribeAll(this);
    }
}

void HealthObjectBase::Load() {
    const GameSaveData* channel = GetSpecificSaveData();
    const HealthSaveData* record = channel != nullptr ? channel->FindHealth(GetSaveName()) : nullptr;
    if (record == nullptr) {
        return;
    }
    // Copied even when the structure has no health, so a later `UpdateSavableData` writes the
    // loaded value back unchanged.
    saveData = *record;
    if (UnitPart::IHealth* current = health.Get()) {
        UnitPart::HealthChangeRequest request;
        request.Type = UnitPart::HealthChangeEventType::Set;
        request.Value = static_cast<float>(saveData.Health);
        current->DoChange(request);
    }
}

void HealthObjectBase::UpdateSavableData() {
    if (const UnitPart::IHealth* current = health.Get()) {
        // Truncated toward zero; a value outside what the record holds (or not a number) is clamped.
        const float value = std::trunc(current->CurrentHealth());
        // The bounds come before the cast because converting an out-of-range float to `uint16_t`
        // is undefined. For example 99.9 is stored as 99, -3 as 0 and 70000 as 65535, while
        // infinity gives 0, not the maximum.
        const float bounded =
            std::isfinite(value)
                ? std::clamp(value, 0.0f, static_cast<float>(std::numeric_limits<uint16_t>::max()))
                : 0.0f;
        saveData.Health = static_cast<uint16_t>(bounded);
    }
    // Without a channel the value stays in `saveData` alone.
    if (GameSaveData* channel = GetSpecificSaveData()) {
        channel->AddHealth(GetSaveName(), saveData);
    }
}

void HealthObjectBase::HealthOnOnChange(const UnitPart::HealthChangeEvent&) {
    OnChange.Raise();
}

}  // namespace MainProject
