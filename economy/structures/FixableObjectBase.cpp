/*
 * Keeps at most one pooled repair zone in step with a structure's health. Start, every later
 * health change and the script's activation all go through one update, which compares the health
 * with the zone held and then pops a zone, releases it or leaves things alone.
 */
#include "economy/structures/FixableObjectBase.h"

#include "economy/repair/FixableZone.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/health/IHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FixableObjectBase);

bool FixableObjectBase::IsFixed() const {
    const UnitPart::IHealth* current = health.Get();
    return current == nullptr || current->CurrentHealth() >= current->MaxHealth();
}

void FixableObjectBase::Start() {
    HealthObjectBase::Start();
    // The base start restores the saved health before it subscribes, so a structure loaded as
    // damaged gets its zone from this call.
    UpdateFixableZone();
}

void FixableObjectBase::HealthOnOnChange(const UnitPart::HealthChangeEvent& change) {
    HealthObjectBase::HealthOnOnChange(change);
    UpdateFixableZone();
    OnChanged.Raise();
}

void FixableObjectBase::UpdateFixableZone() {
    if (forceDeactivated || health.Get() == nullptr) {
        return;
    }
    FixableZone* zone = fixableZone.Get();
    if (!IsFixed() && zone == nullptr) {
        zone = InGameContext::LevelObjectsPool().Pop(templateObject, GetTransform().Position() + buildOffset,
                                                     Engine::Quaternion::Identity());
        // Stored before `Activate`, so an update reached from inside it would find this zone and
        // not pop a second.
        fixableZone = zone;
        if (zone != nullptr) {
            Engine::SceneObject* target = currencyTargetTransform.Get();
            zone->Activate(*this, target != nullptr ? &target->GetTransform() : nullptr);
        }
    } else if (IsFixed() && zone != nullptr) {
        fixableZone = nullptr;
        zone->Deactivate(false);
    }
}

void FixableObjectBase::ForceActivate() {
    // Cleared first, because `UpdateFixableZone` returns at once while the flag is set.
    forceDeactivated = false;
    UpdateFixableZone();
}

void FixableObjectBase::ForceDeactivate() {
    // Forgotten at once, so a later `ForceActivate` shows a fresh zone and leaves the pooled one alone.
    if (FixableZone* zone = fixableZone.Get()) {
        fixableZone = nullptr;
        zone->Deactivate(true);
    }
    forceDeactivated = true;
}

}  // namespace MainProject
