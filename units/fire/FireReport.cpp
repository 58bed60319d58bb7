/*
 * Adds a section on flammables to the run report. A launch hook registers FireReportSection under
 * the name "fire", and that function builds one entry for each flammable found.
 */
#include "units/fire/FireReport.h"

#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/runner/RunReport.h"
#include "units/fire/FlammableObject.h"

namespace MainProject::FirePart {
namespace {

const char* StateName(FlameState state) {
    switch (state) {
        case FlameState::Non:
            return "Non";
        case FlameState::Hot:
            return "Hot";
        case FlameState::OnFire:
            return "OnFire";
    }
    // Reached when the value matches no named state, for instance a stray number from data.
    return "Unknown";
}

void AddFireReport() {
    // Passes the function itself rather than its result, so registering at launch does not search
    // the scene.
    Engine::RunReport::SetSection("fire", &FireReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddFireReport);

Engine::Json FireReportSection() {
    // Starts as an explicit array, so a scene without flammables reports an empty list rather than
    // null.
    Engine::Json flammables = Engine::Json::array();
    // The true argument takes in inactive objects, which the "active" entry then tells apart.
    for (const FlammableObject* flammable : Engine::Find::ObjectsOfType<FlammableObject>(true)) {
        Engine::Json entry = Engine::Json::object();
        entry["name"] = flammable->GetObject().Name();
        entry["active"] = flammable->GetObject().IsActiveInHierarchy();
        const Engine::Vector3 position = flammable->GetTransform().Position();
        entry["position"] = Engine::Json::array({position.x, position.y, position.z});
        entry["heat"] = flammable->HeatLevel();
        entry["state"] = StateName(flammable->FlameState());
        flammables.push_back(std::move(entry));
    }
    return flammables;
}

}  // namespace MainProject::FirePart
