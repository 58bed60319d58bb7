/*
 * Turns the wanted list's added and removed events into a warning panel that can blink. An added
 * entry for the player's unit is copied, the panel is shown, and a routine refreshes the copy's
 * unseen time each frame and sets the alpha from it. A removal stores the final entry and hides
 * the panel.
 */
#include "levelscript/hud/widgets/WantedPanel.h"

#include <cmath>
#include <vector>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/messages/UiInGameMessagesPanel.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "units/control/UserUnitController.h"
#include "units/wanted/WantedObjectsController.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(WantedPanel);

float WantedPanel::BlinkAlpha(float gameTime) const {
    // Curves hold their last value past their end; the blink repeats the curve instead.
    const std::vector<Engine::CurveKey>& keys = blinkCurve.Keys();
    const float period = keys.empty() ? 0.0f : keys.back().time;
    // With the last key at 0.5 s, game time 1.7 evaluates the curve at 0.2. A period of 0 must
    // bypass fmod, which would return NaN.
    return blinkCurve.Evaluate(period > 0.0f ? std::fmod(gameTime, period) : gameTime);
}

void WantedPanel::Start() {
    if (InGameContext::Current != nullptr) {
        listened = InGameContext::Current->WantedObjectsController.Get();
    }
    if (WantedObjectsController* wanted = listened.Get()) {
        wanted->OnWantedAdded.Subscribe(this, &WantedPanel::OnWantedAdded);
        wanted->OnWantedRemoved.Subscribe(this, &WantedPanel::OnWantedRemoved);
    }
    // The subscriptions stay in place while the panel is deactivated, so a later entry can still
    // show it.
    Deactivate();
}

void WantedPanel::OnDestroy() {
    if (WantedObjectsController* wanted = listened.Get()) {
        wanted->OnWantedAdded.Unsubscribe(this, &WantedPanel::OnWantedAdded);
        wanted->OnWantedRemoved.Unsubscribe(this, &WantedPanel::OnWantedRemoved);
    }
}

void WantedPanel::OnWantedAdded(const WantedInfo& entry) {
    const UserUnitController* user =
        InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController.Get() : nullptr;
    // Entries for units other than the one the player controls now are ignored.
    if (user == nullptr || !user->Current().IsEqual(entry.Unit)) {
        return;
    }
    activeWanted = entry;
    hasActiveWanted = true;
    Show();
    // A second entry may arrive while the routine runs; without the stop, two routines would write
    // the alpha.
    StopRoutine(updateRoutine);
    updateRoutine = StartRoutine(UpdateRoutine());
    if (UiInGame* hud = InGameContext::Current->UiInGame.Get()) {
        if (UiInGameMessagesPanel* messages = hud->UiInGameMessagesPanel()) {
            messages->ShowWanted();
        }
    }
    if (Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(wantedSound);
    }
}

void WantedPanel::OnWantedRemoved(const WantedInfo& entry) {
    // Compared with the stored unit, not the one controlled now, so the warning still ends if the
    // player has changed units since.
    if (hasActiveWanted && activeWanted.Unit.Equals(entry.Unit)) {
        // The removed entry is kept as the last copy, because RefreshActiveWanted may no longer
        // find the unit in the list.
        activeWanted = entry;
        Hide();
    }
}

void WantedPanel::RefreshActiveWanted() {
    const WantedObjectsController* wanted = listened.Get();
    if (wanted == nullptr) {
        return;
    }
    for (const WantedInfo& entry : wanted->WantedObjects()) {
        if (entry.Unit.Equals(activeWanted.Unit)) {
            // Only the unseen time is taken over. When no entry matches, the copy keeps its last
            // value.
            activeWanted.UnseenTime = entry.UnseenTime;
            return;
        }
    }
}

Engine::Routine WantedPanel::UpdateRoutine() {
    // Runs on after the entry left the list, on its last copy, until the panel's object switches off.
    while (hasActiveWanted) {
        RefreshActiveWanted();
        if (Engine::CanvasGroup* group = selfCanvas.Get()) {
            // The limit itself does not blink: 0.1 s unseen stays steady, 0.2 s blinks. Once the
            // time is back within the limit, the other branch lifts the alpha the blink left to
            // full.
            if (activeWanted.UnseenTime > BLINK_AFTER_UNSEEN) {
                group->SetAlpha(BlinkAlpha(Engine::Time::GameTime()));
            } else if (group->Alpha() < 1.0f) {
                group->SetAlpha(1.0f);
            }
        }
        co_await Engine::WaitFrame{};
    }
}

}  // namespace MainProject::UiPart
