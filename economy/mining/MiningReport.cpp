/*
 * Adds a "mining" section to the run report that shows the state of resource nodes and mining
 * zones. A launch hook registers the function that builds the section, and that function searches
 * the scenes afresh at each call, so it keeps no state and changes nothing in the game.
 */
#include "economy/mining/MiningReport.h"

#include "economy/mining/MiningObject.h"
#include "economy/mining/MiningZoneController.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"
#include "units/health/IHealth.h"

namespace MainProject {
namespace {

void AddMiningReport() {
    // Hands over the function itself, not a finished section, so nothing is collected at this
    // point.
    Engine::RunReport::SetSection("mining", &MiningReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddMiningReport);

Engine::Json MiningReportSection() {
    Engine::Json nodes = Engine::Json::array();
    for (const MiningObject* node : Engine::Find::ObjectsOfType<MiningObject>(true)) {
        const UnitPart::IHealth* health = node->GetObject().GetComponent<UnitPart::IHealth>();
        Engine::Json entry = Engine::Json::object();
        entry["name"] = node->GetObject().Name();
        entry["active"] = node->GetObject().IsActiveInHierarchy();
        entry["available"] = node->IsAvailable();
        // A node without a health component gets a JSON null, which keeps it apart from a node
        // whose health is 0.
        entry["health"] = health != nullptr ? Engine::Json(health->CurrentHealth()) : Engine::Json();
        nodes.push_back(std::move(entry));
    }
    Engine::Json zones = Engine::Json::array();
    for (const MiningZoneController* zone : Engine::Find::ObjectsOfType<MiningZoneController>(true)) {
        Engine::Json entry = Engine::Json::object();
        entry["name"] = zone->GetSaveName();
        // These are positions in the zone's own list of one-off nodes, not in the `nodes` array
        // above.
        entry["mined"] = zone->SaveData().CompletedMiningZonesIds;
        zones.push_back(std::move(entry));
    }
    Engine::Json section = Engine::Json::object();
    section["nodes"] = std::move(nodes);
    section["zones"] = std::move(zones);
    return section;
}

}  // namespace MainProject
