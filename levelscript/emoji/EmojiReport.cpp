/*
 * Adds an "emoji" section to the run report through a launch hook that registers a function
 * reading the current level's counter. After three pops it gives {"popped": 3}; without a level or
 * controller, an empty JSON value.
 */
#include "frame/context/InGameContext.h"
#include "levelscript/emoji/EmojiController.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// "emoji": how many emoji the level popped.
Engine::Json EmojiSection() {
    const EmojiController* emoji =
        InGameContext::Current != nullptr ? InGameContext::Current->EmojiController.get() : nullptr;
    if (emoji == nullptr) {
        return Engine::Json();
    }
    return {{"popped", emoji->PoppedCount()}};
}

void AddEmojiReport() {
    Engine::RunReport::SetSection("emoji", &EmojiSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddEmojiReport);

}  // namespace MainProject
