/*
 * Supplies the pickups section of the run report from searches of the loaded scenes. The launch
 * hook registers only the function, so the counts are those at the moment the section is built,
 * not at launch.
 */
#include "economy/pickups/PickupsReport.h"

#include "economy/pickups/MoneyFromBagController.h"
#include "economy/pickups/PickableMoneyBlock.h"
#include "economy/pickups/PickableWeaponBase.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/runner/RunReport.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {
namespace {

void AddPickupsReport() {
    Engine::RunReport::SetSection("pickups", &PickupsReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddPickupsReport);

Engine::Json PickupsReportSection() {
    Engine::Json weapons = Engine::Json::array();
    // A taken weapon pickup switches its own object off, so the search must include inactive ones;
    // such a pickup stays listed with "active" false.
    for (const PickableWeaponBase* pickup : Engine::Find::ObjectsOfType<PickableWeaponBase>(true)) {
        const Engine::Vector3 position = pickup->GetTransform().Position();
        Engine::Json entry = Engine::Json::object();
        entry["name"] = pickup->GetObject().Name();
        entry["weapon"] =
            pickup->Weapon() != nullptr ? Engine::Json(pickup->Weapon()->Name()) : Engine::Json();
        entry["position"] = Engine::Json::array({position.x, position.y, position.z});
        entry["active"] = pickup->GetObject().IsActiveInHierarchy();
        weapons.push_back(std::move(entry));
    }
    Engine::Json section = Engine::Json::object();
    // Object activity is what counts here, not IsActive(): a block still waiting out its delay is
    // included.
    section["moneyBlocks"] = Engine::Find::ObjectsOfType<PickableMoneyBlock>(false).size();
    section["moneyNotes"] = Engine::Find::ObjectsOfType<MoneyFromBagController>(false).size();
    section["weapons"] = std::move(weapons);
    return section;
}

}  // namespace MainProject
