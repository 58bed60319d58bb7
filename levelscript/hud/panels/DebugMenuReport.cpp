// The debug menu's entry of the run report's "hud" section: {"open", "hudHidden"}.
#include "levelscript/hud/panels/DebugPanel.h"
#include "levelscript/hud/panels/HidenMenu.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/runner/RunReport.h"

namespace GameUI {
namespace {

Engine::Json DebugMenuEntry() {
    const auto* menu = Engine::Find::FirstObjectOfType<Shared::Helpers::UI::HidenMenu>(true);
    return Engine::Json{{"open", menu != nullptr && menu->IsOpen()}, {"hudHidden", DebugPanel::UiHided()}};
}

void AddDebugMenuReport() {
    Engine::RunReport::SetSectionEntry("hud", "debugMenu", &DebugMenuEntry);
}

}  // namespace
}  // namespace GameUI

TOWNHOLD_LAUNCH_HOOK(GameUI::AddDebugMenuReport);
