/*
 * Adds a "navigation" section to the run report, telling whether the mesh is built.
 */
#include "citylife/ai/movement/NavigationReport.h"

#include "platform/core/LaunchHooks.h"
#include "platform/nav/NavMesh.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddNavigationReport() {
    // The function is registered, not its result, so the mesh is not queried here.
    Engine::RunReport::SetSection("navigation", &NavigationReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddNavigationReport);

Engine::Json NavigationReportSection() {
    Engine::Json section = Engine::Json::object();
    section["built"] = Engine::NavMesh::IsBuilt();
    return section;
}

}  // namespace MainProject
