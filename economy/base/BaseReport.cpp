/*
 * Adds the base's survivors and work buildings to the run report. A launch hook registers the
 * section function, which reaches the base controller through the current in-game context and
 * reads its two lists without changing them. Both arrays are made before the controller is looked
 * up, so the section has the same shape with or without a level.
 */
#include "economy/base/BaseReport.h"

#include "economy/base/BaseController.h"
#include "economy/base/IWorkBuilding.h"
#include "economy/base/SurvivalUnitBase.h"
#include "frame/context/InGameContext.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

void AddBaseReport() {
    Engine::RunReport::SetSection("base", &BaseReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddBaseReport);

Engine::Json BaseReportSection() {
    Engine::Json survivors = Engine::Json::array();
    Engine::Json buildings = Engine::Json::array();
    // Either the context or its controller may be absent; both cases leave base null and the
    // arrays empty.
    const BaseController* base =
        InGameContext::Current != nullptr ? InGameContext::Current->BaseController.Get() : nullptr;
    if (base != nullptr) {
        for (const Engine::Ref<SurvivalUnitBase>& ref : base->Survivals()) {
            const SurvivalUnitBase* survival = ref.Get();
            // A survivor destroyed since registering stays in the list as an empty reference.
            if (survival == nullptr) {
                continue;
            }
            Engine::Json entry = Engine::Json::object();
            entry["name"] = survival->UnitName();
            entry["object"] = survival->GetObject().Name();
            entry["state"] = SurvivalUnitStateName(survival->State());
            const IWorkBuilding* work = survival->Work();
            // Both branches are wrapped in Json so that the conditional has one type; a survivor
            // without work gets null rather than a missing key.
            entry["work"] = work != nullptr ? Engine::Json(work->BuildingName()) : Engine::Json(nullptr);
            survivors.push_back(std::move(entry));
        }
        for (const Engine::Ref<IWorkBuilding>& ref : base->Buildings()) {
            if (const IWorkBuilding* building = ref.Get()) {
                Engine::Json entry = Engine::Json::object();
                entry["name"] = building->BuildingName();
                entry["busy"] = building->Busy();
                buildings.push_back(std::move(entry));
            }
        }
    }
    Engine::Json section = Engine::Json::object();
    section["survivors"] = std::move(survivors);
    section["buildings"] = std::move(buildings);
    return section;
}

}  // namespace MainProject
