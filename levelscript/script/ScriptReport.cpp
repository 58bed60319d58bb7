/*
 * Adds a section to the run report that describes the level's narrative script. The launch hook
 * hands over the function itself, so the sequence is looked up when the section is built, not at
 * launch.
 */
#include "levelscript/script/ScriptReport.h"

#include "levelscript/script/NarrativeSequence.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"
#include "platform/storage/SettingsStore.h"

namespace MainProject {
namespace {

void AddScriptReport() {
    Engine::RunReport::SetSection("script", &ScriptReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddScriptReport);

Engine::Json ScriptReportSection() {
    const NarrativeSequence* sequence = NarrativeSequence::Find();
    if (sequence == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    const NarrativeStage* current = sequence->CurrentStage();
    // Without a current stage the name is null and the number 0.
    section["stage"] = current != nullptr ? Engine::Json(current->GetObject().Name()) : Engine::Json();
    section["number"] = current != nullptr ? current->StageNumber() : 0;
    section["stages"] = sequence->AllStages().size();
    // The key is tested first so that a stored index of 0 stays distinct from nothing stored.
    section["stored"] =
        Engine::SettingsStore::HasKey(NarrativeSequence::LAST_STAGE_ID_KEY)
            ? Engine::Json(Engine::SettingsStore::GetInt(NarrativeSequence::LAST_STAGE_ID_KEY))
            : Engine::Json();
    return section;
}

}  // namespace MainProject
