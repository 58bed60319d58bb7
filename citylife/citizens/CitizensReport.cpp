/*
 * Adds two sections to the run report by registering their builder functions from a launch hook.
 * The builders search the scene at the time they are called, so they keep no state and report what
 * exists then.
 */
#include "citylife/citizens/CitizensReport.h"

#include "citylife/citizens/CitizensManager.h"
#include "citylife/citizens/UnitInteractionPoint.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddCitizensReport() {
    Engine::RunReport::SetSection("citizens", &CitizensReportSection);
    Engine::RunReport::SetSection("interactionPoints", &InteractionPointsReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddCitizensReport);

Engine::Json CitizensReportSection() {
    const CitizensManager* population = Engine::Find::FirstObjectOfType<CitizensManager>(true);
    Engine::Json section = Engine::Json::object();
    // Counts list entries, so a dead citizen is included until the next DespawnCheck. Deaths do
    // not raise the despawned number: 10 spawned, 3 given back and 2 dead and forgotten leave a
    // count of 5.
    section["count"] = population != nullptr ? population->Citizens().size() : 0;
    section["spawned"] = population != nullptr ? population->SpawnedCount() : 0;
    section["despawned"] = population != nullptr ? population->DespawnedCount() : 0;
    return section;
}

Engine::Json InteractionPointsReportSection() {
    // Starts as an array so that a scene without points yields an empty list, not null.
    Engine::Json points = Engine::Json::array();
    for (const UnitInteractionPoint* point : Engine::Find::ObjectsOfType<UnitInteractionPoint>(true)) {
        Engine::Json entry = Engine::Json::object();
        entry["name"] = point->GetObject().Name();
        entry["kind"] = point->Kind();
        entry["busy"] = point->IsBusy();
        entry["uses"] = point->Uses();
        points.push_back(std::move(entry));
    }
    return points;
}

}  // namespace MainProject
