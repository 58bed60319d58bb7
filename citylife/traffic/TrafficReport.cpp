/*
 * Adds the number of active traffic cars to the run report, through a section function that looks
 * up the TrafficManager when called.
 */
#include "citylife/traffic/TrafficReport.h"

#include "citylife/traffic/TrafficManager.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddTrafficSection() {
    Engine::RunReport::SetSection("traffic", &TrafficReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddTrafficSection);

Engine::Json TrafficReportSection() {
    const TrafficManager* traffic = Engine::Find::FirstObjectOfType<TrafficManager>();
    Engine::Json section = Engine::Json::object();
    // Cars lost since the last ForgetLostCars are still in this count.
    section["active"] = traffic != nullptr ? traffic->ActiveCars().size() : 0;
    return section;
}

}  // namespace MainProject
