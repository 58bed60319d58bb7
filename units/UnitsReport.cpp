#include "units/UnitsReport.h"

#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "units/UnitObject.h"
#include "units/health/IHealth.h"
#include "units/health/UnitHealth.h"

namespace MainProject::UnitPart {
namespace {

void AddUnitsReport() {
    Engine::RunReport::SetSection("player", &PlayerReportSection);
    Engine::RunReport::AddHashContributor(&AddUnitsHealthToHash);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddUnitsReport);

Engine::Json PlayerReportSection() {
    for (const UnitObject* unit : Engine::Find::ObjectsOfType<UnitObject>(false)) {
        if (!unit->IsPlayer() || !unit->IsAlive()) {
            continue;
        }
        const Engine::Vector3 position = unit->transform().Position();
        Engine::Json section = Engine::Json::object();
        section["name"] = unit->GetObject().Name();
        section["position"] = Engine::Json::array({position.x, position.y, position.z});
        const IHealth* health = unit->Health();
        section["health"] = health != nullptr ? Engine::Json(health->CurrentHealth()) : Engine::Json();
        section["maxHealth"] = health != nullptr ? Engine::Json(health->MaxHealth()) : Engine::Json();
        return section;
    }
    return Engine::Json();
}

void AddUnitsHealthToHash(Engine::WorldHasher& hasher) {
    for (const UnitHealth* health : Engine::Find::ObjectsOfType<UnitHealth>(false)) {
        hasher.AddString(health->GetObject().Name());
        hasher.AddFloat(health->CurrentHealth());
    }
}

}  // namespace MainProject::UnitPart
