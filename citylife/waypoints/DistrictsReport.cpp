/*
 * Adds a districts section to the run report. At launch a hook hands the section's function to the
 * report, so the counts are taken when that function is called, not when the game starts. It then
 * finds the districts manager, walks its registered districts and reads their state without
 * changing it.
 */
#include "citylife/waypoints/DistrictsReport.h"

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddDistrictsReport() {
    Engine::RunReport::SetSection("districts", &DistrictsReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddDistrictsReport);

Engine::Json DistrictsReportSection() {
    Engine::Json districts = Engine::Json::array();
    const DistrictsManager* manager = Engine::Find::FirstObjectOfType<DistrictsManager>(true);
    if (manager == nullptr) {
        return districts;
    }
    for (const Engine::Ref<District>& ref : manager->AllDistricts()) {
        const District* district = ref.Get();
        if (district == nullptr) {
            continue;
        }
        // Counts the crossings that have a custom link: with three crossings, two of them linked,
        // the entry says crossings 3 and linkedCrossings 2.
        int linked = 0;
        const std::vector<DistrictWaypoint*> crossings = district->GetPedestrianPoints();
        for (const DistrictWaypoint* crossing : crossings) {
            linked += crossing->CustomLink() != nullptr ? 1 : 0;
        }
        // A district without a hiding-spot group still gets an entry, with both spot counts at 0.
        const HideAndSeekZonesController* hiding = district->HideAndSeekZonesController.Get();
        Engine::Json entry = Engine::Json::object();
        entry["name"] = district->GetObject().Name();
        entry["waypoints"] = district->Waypoints.size();
        entry["crossings"] = crossings.size();
        entry["linkedCrossings"] = linked;
        entry["hidingSpots"] = hiding != nullptr ? hiding->AllZones().size() : 0;
        entry["freeSpots"] = hiding != nullptr ? hiding->EmptyZones().size() : 0;
        districts.push_back(std::move(entry));
    }
    return districts;
}

}  // namespace MainProject
