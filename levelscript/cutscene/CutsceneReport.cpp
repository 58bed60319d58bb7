#include "frame/context/InGameContext.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/runner/RunReport.h"
#include "units/control/UserInputController.h"

namespace MainProject {
namespace {

// "cutscenes": every director of the level with its cutscene, whether it plays and where it is.
Engine::Json CutscenesSection() {
    Engine::Json cutscenes = Engine::Json::array();
    for (const Engine::PlayableDirector* director :
         Engine::Find::ObjectsOfType<Engine::PlayableDirector>(true)) {
        const Engine::TimelineAsset* asset = director->Asset();
        cutscenes.push_back({{"name", director->GetObject().Name()},
                             {"timeline", asset != nullptr ? Engine::Json(asset->Path()) : Engine::Json()},
                             {"playing", director->IsPlaying()},
                             {"time", director->Time()}});
    }
    return cutscenes;
}

// "stick": whether the stick moves the player's unit (a cutscene takes it away).
Engine::Json StickSection() {
    const UserInputController* input =
        InGameContext::Current != nullptr ? InGameContext::Current->UserInputController : nullptr;
    if (input == nullptr) {
        return Engine::Json();
    }
    return {{"active", input->IsActive}};
}

void AddCutsceneReports() {
    Engine::RunReport::SetSection("cutscenes", &CutscenesSection);
    Engine::RunReport::SetSection("stick", &StickSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddCutsceneReports);

}  // namespace MainProject
