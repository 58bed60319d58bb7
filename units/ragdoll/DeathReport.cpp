/*
 * Adds a "deaths" section to the run report through a launch hook. The hook hands over the
 * function, not a finished value, so the objects are counted when the report calls it, not at
 * launch.
 */
#include "units/ragdoll/DeathReport.h"

#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"
#include "units/drops/DropableItem.h"
#include "units/ragdoll/RagdollObject.h"

namespace MainProject::UnitPart {
namespace {

void AddDeathReport() {
    Engine::RunReport::SetSection("deaths", &DeathReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddDeathReport);

Engine::Json DeathReportSection() {
    Engine::Json section = Engine::Json::object();
    section["ragdolls"] = Engine::Find::ObjectsOfType<RagdollObject>(false).size();
    section["droppedItems"] = Engine::Find::ObjectsOfType<DropableItem>(false).size();
    return section;
}

}  // namespace MainProject::UnitPart
