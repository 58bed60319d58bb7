/*
 * Watches the touch count each frame and flips the menu's content after a short three-finger tap.
 * Start switches the object off when the config does not allow the menu, but still initializes the
 * debug panel below it.
 */
#include "levelscript/hud/panels/HidenMenu.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "levelscript/hud/panels/DebugPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Shared::Helpers::UI {

TOWNHOLD_COMPONENT(HidenMenu);

void HidenMenu::Start() {
    if (Game::GameConfig == nullptr || !Game::GameConfig->UseDebugPanel) {
        GetObject().SetActive(false);
    }
    // Even a switched-off menu applies a HUD hidden in an earlier level.
    if (GameUI::DebugPanel* panel = GetComponentInChildren<GameUI::DebugPanel>(true)) {
        panel->Initialize();
    }
}

void HidenMenu::Update() {
    const float now = Engine::Time::RealTime();
    const int touches = Engine::Input::TouchCount();
    if (touches == TAP_FINGERS) {
        treeCountTime = now;
    } else if (touches == 0) {
        // With no touch at 10.0, three fingers last seen at 10.3 and release at 10.4, the larger
        // gap is 0.4 s, so the content flips. One or two fingers change neither stamp, so fingers
        // may land one by one.
        if (zeroCountTime && treeCountTime &&
            std::max(now - *treeCountTime, now - *zeroCountTime) < TAP_SECONDS && content) {
            content->SetActive(!content->IsActiveSelf());
        }
        zeroCountTime = now;
        // Cleared so that one tap flips the content once.
        treeCountTime.reset();
    }
    currentTimePause = content && content->IsActiveInHierarchy();
}

}  // namespace Shared::Helpers::UI
