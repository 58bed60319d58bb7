/*
 * Builds the list of structures for the run report. A launch hook hands the builder to the economy
 * report as a function pointer, and each call walks the loaded structures afresh.
 */
#include "economy/structures/StructuresReport.h"

#include "economy/EconomyReport.h"
#include "economy/repair/FixableZone.h"
#include "economy/structures/FixableObjectBase.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "units/health/IHealth.h"

namespace MainProject {
namespace {

void AddStructuresReport() {
    SetEconomyStructuresReport(&StructuresReportArray);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddStructuresReport);

Engine::Json StructuresReportArray() {
    Engine::Json structures = Engine::Json::array();
    for (const HealthObjectBase* structure : Engine::Find::ObjectsOfType<HealthObjectBase>(true)) {
        const UnitPart::IHealth* health = structure->Health();
        // Null for a structure that is not repairable, which then reports `repairZone` false.
        const auto* fixable = dynamic_cast<const FixableObjectBase*>(structure);
        const FixableZone* zone = fixable != nullptr ? fixable->CurrentZone() : nullptr;
        Engine::Json entry = Engine::Json::object();
        entry["name"] = structure->GetSaveName();
        // A missing health gives an empty value, which keeps it apart from a health of 0.
        entry["health"] = health != nullptr ? Engine::Json(health->CurrentHealth()) : Engine::Json();
        entry["maxHealth"] = health != nullptr ? Engine::Json(health->MaxHealth()) : Engine::Json();
        // A zone that is held but switched off, itself or through a parent, counts as not shown.
        entry["repairZone"] = zone != nullptr && zone->GetObject().IsActiveInHierarchy();
        structures.push_back(std::move(entry));
    }
    return structures;
}

}  // namespace MainProject
