/*
 * Adds a run report section on the level's see-through state. A launch hook registers the section
 * function under its name, and the function reads the controller afresh whenever it is called, so
 * nothing is stored here.
 */
#include "frame/context/InGameContext.h"
#include "levelscript/camera/AlphaChangeableMaterialObject.h"
#include "levelscript/camera/AlphaOverlappingController.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// "seeThrough": the body whose occluders fade and what is see-through now.
Engine::Json SeeThroughSection() {
    const AlphaOverlappingController* controller =
        InGameContext::Current != nullptr ? InGameContext::Current->AlphaOverlappingController.Get()
                                          : nullptr;
    // Without a controller the section is null, which differs from a level where nothing is faded:
    // that one gives an empty array.
    if (controller == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    // The controller hands out interfaces, so a cast to Component is needed to reach the scene
    // object's name.
    const auto* target = dynamic_cast<const Engine::Component*>(controller->Target());
    section["target"] = target != nullptr ? Engine::Json(target->GetObject().Name()) : Engine::Json();
    Engine::Json faded = Engine::Json::array();
    for (const auto& entry : controller->ActiveObjects()) {
        const auto* component = dynamic_cast<const Engine::Component*>(entry.Get());
        if (component == nullptr) {
            continue;
        }
        const auto* material = dynamic_cast<const AlphaChangeableMaterialObject*>(component);
        // An object of another fadeable kind has no alpha to read here and is listed with 1.
        faded.push_back({{"name", component->GetObject().Name()},
                         {"alpha", material != nullptr ? material->CurrentAlpha() : 1.0f}});
    }
    section["faded"] = std::move(faded);
    return section;
}

void AddSeeThroughReport() {
    Engine::RunReport::SetSection("seeThrough", &SeeThroughSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddSeeThroughReport);

}  // namespace MainProject
