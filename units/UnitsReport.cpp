/*
 * Describes units for the run report and feeds their health to the world hash. A launch hook
 * registers two section builders and the hash contributor. Both builders share `SectionOf` for the
 * common fields and write JSON null where a component or asset is absent, so a reader finds the
 * same common keys for each unit.
 */
#include "units/UnitsReport.h"

#include "citylife/ai/AiAction.h"
#include "citylife/ai/AiReport.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/CarObject.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "units/UnitObject.h"
#include "units/ai/SimpleAIController.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/control/UserUnitController.h"
#include "units/health/IHealth.h"
#include "units/health/UnitHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace MainProject::UnitPart {
namespace {

void AddUnitsReport() {
    // The names given here are the keys under which the sections are registered, so renaming one
    // affects whoever reads the report.
    Engine::RunReport::SetSection("player", &PlayerReportSection);
    Engine::RunReport::SetSection("units", &UnitsReportSection);
    Engine::RunReport::AddHashContributor(&AddUnitsHealthToHash);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddUnitsReport);

namespace {

// Takes the interface, not `UnitObject`, because the player's record hands out an `IUnit`. Health
// and weapon are therefore looked up as components on the scene object.
Engine::Json SectionOf(const IUnit& unit) {
    const Engine::Vector3 position = unit.transform().Position();
    Engine::Json section = Engine::Json::object();
    section["name"] = unit.sceneObject().Name();
    section["position"] = Engine::Json::array({position.x, position.y, position.z});
    const IHealth* health = unit.sceneObject().GetComponent<IHealth>();
    section["health"] = health != nullptr ? Engine::Json(health->CurrentHealth()) : Engine::Json();
    section["maxHealth"] = health != nullptr ? Engine::Json(health->MaxHealth()) : Engine::Json();
    const WeaponPart::UnitWeaponController* weapons =
        unit.sceneObject().GetComponent<WeaponPart::UnitWeaponController>();
    const WeaponPart::IWeapon* weapon = weapons != nullptr ? weapons->ActiveWeapon() : nullptr;
    // Null covers three cases: no weapon controller, no active weapon, and a weapon without a
    // config.
    section["weapon"] = weapon != nullptr && weapon->WeaponConfig() != nullptr
                            ? Engine::Json(weapon->WeaponConfig()->Name())
                            : Engine::Json();
    return section;
}

}  // namespace

Engine::Json PlayerReportSection() {
    // The level's record is the authority on who the player is; scenes without one (tools, tests of
    // bare units) fall back to the unit that carries the player's stats.
    if (const UserUnitController* controller = Engine::Find::FirstObjectOfType<UserUnitController>()) {
        const IUnit* unit = controller->Current().Unit.Value();
        // A controller that has no unit ends the search with null; the fallback below is only for
        // scenes without a controller.
        if (unit == nullptr) {
            return Engine::Json();
        }
        Engine::Json section = SectionOf(*unit);
        const CarObject* car = unit->CurrentCar();
        // Only this path writes "car": null there means the player is on foot, while a section
        // from the fallback lacks the key altogether.
        section["car"] = car != nullptr ? Engine::Json(car->GetObject().Name()) : Engine::Json();
        return section;
    }
    // False leaves out switched off objects, and the first living player unit found is the answer.
    for (const UnitObject* unit : Engine::Find::ObjectsOfType<UnitObject>(false)) {
        if (unit->IsPlayer() && unit->IsAlive()) {
            return SectionOf(*unit);
        }
    }
    return Engine::Json();
}

Engine::Json UnitsReportSection() {
    Engine::Json units = Engine::Json::array();
    // True includes switched off objects, so pooled units appear too, with "active" false.
    for (const UnitObject* unit : Engine::Find::ObjectsOfType<UnitObject>(true)) {
        Engine::Json entry = SectionOf(*unit);
        entry["active"] = unit->GetObject().IsActiveInHierarchy();
        entry["alive"] = unit->IsAlive();
        // Tells a unit in a current pool life from one whose handle was dropped by the pool reset.
        entry["handle"] = unit->CurrentUnitProxy().HasValue();
        const BrainConfig* brain = unit->CurrentBrain();
        entry["brain"] = brain != nullptr ? Engine::Json(brain->Name()) : Engine::Json();
        const AiAction* action = RunningAiAction(*unit);
        entry["action"] = action != nullptr ? Engine::Json(action->name()) : Engine::Json();
        const SimpleAI::SimpleAIController* steps =
            unit->GetObject().GetComponent<SimpleAI::SimpleAIController>();
        // Units without a `SimpleAIController`, or with one between steps, both report null here.
        const SimpleAI::SimpleAIStepBase* step = steps != nullptr ? steps->CurrentStep() : nullptr;
        entry["step"] = step != nullptr ? Engine::Json(step->KindName()) : Engine::Json();
        units.push_back(std::move(entry));
    }
    return units;
}

void AddUnitsHealthToHash(Engine::WorldHasher& hasher) {
    // Reads `UnitHealth` components directly, so another kind of `IHealth` adds nothing to the
    // hash. The name goes in before the value, which means that renaming an object changes the
    // hash input even when its health is the same.
    for (const UnitHealth* health : Engine::Find::ObjectsOfType<UnitHealth>(false)) {
        hasher.AddString(health->GetObject().Name());
        hasher.AddFloat(health->CurrentHealth());
    }
}

}  // namespace MainProject::UnitPart
