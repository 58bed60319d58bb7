// The settings panel's entry of the run report's "hud" section: {"open", "sfx"}.
#include "frame/sound/GameSettings.h"
#include "levelscript/hud/widgets/UiSettingsPanel.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"

namespace MainProject::UiPart {
namespace {

// Reads the state at the moment of the call. Without a panel "open" is false, while "sfx" comes
// from the sound settings and needs no panel.
Engine::Json SettingsEntry() {
    const auto* panel = Engine::Find::FirstObjectOfType<UiSettingsPanel>(true);
    return Engine::Json{{"open", panel != nullptr && panel->GetObject().IsActiveInHierarchy()},
                        {"sfx", SoundPart::GameSettings::IsSfxEnabled()}};
}

void AddSettingsReport() {
    // Passes the function's address, not a finished entry, so this hook itself reads neither panel
    // nor setting.
    Engine::RunReport::SetSectionEntry("hud", "settings", &SettingsEntry);
}

}  // namespace
}  // namespace MainProject::UiPart

TOWNHOLD_LAUNCH_HOOK(MainProject::UiPart::AddSettingsReport);
