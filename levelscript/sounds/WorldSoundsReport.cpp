#include "frame/context/InGameContext.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// "worldSounds": how many sounds the level's service played, and how many of them were collisions.
Engine::Json WorldSoundsSection() {
    const WorldSoundsController* sounds =
        InGameContext::Current != nullptr ? InGameContext::Current->WorldSoundsController.Get() : nullptr;
    if (sounds == nullptr) {
        return Engine::Json();
    }
    return {{"played", sounds->PlayedCount()}, {"collisions", sounds->CollisionCount()}};
}

void AddWorldSoundsReport() {
    Engine::RunReport::SetSection("worldSounds", &WorldSoundsSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddWorldSoundsReport);

}  // namespace MainProject
