/*
 * Builds the economy section of the run report from the objects in the scenes at the moment it is
 * asked for. A launch hook registers EconomyReportSection, which gathers build zones, factories
 * and campfires through one helper each and leaves the structures to a builder set from outside.
 * That builder is looked up when the section is built, so it may be set before or after the hook
 * runs.
 */
#include "economy/EconomyReport.h"

#include "economy/building/BuildableZone.h"
#include "economy/building/CampFire.h"
#include "economy/factories/Factory.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// Null is a constant initial value, in place before any start-up code runs, so it cannot overwrite
// a builder set early by another file.
EconomyStructuresReport structuresReport = nullptr;

void AddEconomyReport() {
    Engine::RunReport::SetSection("economy", &EconomyReportSection);
}

Engine::Json BuildZonesReport() {
    Engine::Json zones = Engine::Json::array();
    for (const BuildableZone* zone : Engine::Find::ObjectsOfType<BuildableZone>(true)) {
        Engine::Json entry = Engine::Json::object();
        entry["name"] = zone->GetSaveName();
        entry["active"] = zone->GetObject().IsActiveInHierarchy();
        entry["completed"] = zone->IsCompleted();
        entry["remaining"] = zone->RemainingCount();
        zones.push_back(std::move(entry));
    }
    return zones;
}

Engine::Json FactoriesReport() {
    Engine::Json factories = Engine::Json::array();
    for (const Factory* factory : Engine::Find::ObjectsOfType<Factory>(true)) {
        // One number per input, in the order of InInfos and without the currency, so a reader
        // matches them by position.
        Engine::Json stocks = Engine::Json::array();
        for (const Factory::ProductionInfo& input : factory->InInfos()) {
            stocks.push_back(factory->InStock(input.Currency));
        }
        Engine::Json entry = Engine::Json::object();
        entry["name"] = factory->GetSaveName();
        entry["active"] = factory->GetObject().IsActiveInHierarchy();
        entry["stocks"] = std::move(stocks);
        entry["pile"] = factory->AllOutThings().size();
        entry["working"] = factory->IsWorking();
        factories.push_back(std::move(entry));
    }
    return factories;
}

Engine::Json CampFiresReport() {
    Engine::Json fires = Engine::Json::array();
    for (const CampFire* fire : Engine::Find::ObjectsOfType<CampFire>(true)) {
        Engine::Json entry = Engine::Json::object();
        entry["name"] = fire->GetObject().Name();
        entry["lit"] = fire->IsLit();
        fires.push_back(std::move(entry));
    }
    return fires;
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddEconomyReport);

void SetEconomyStructuresReport(EconomyStructuresReport builder) {
    structuresReport = builder;
}

Engine::Json EconomyReportSection() {
    Engine::Json section = Engine::Json::object();
    section["buildZones"] = BuildZonesReport();
    section["factories"] = FactoriesReport();
    section["campFires"] = CampFiresReport();
    // Without a builder the key is still there with an empty array, so readers need not test for
    // it.
    section["structures"] = structuresReport != nullptr ? structuresReport() : Engine::Json::array();
    return section;
}

}  // namespace MainProject
