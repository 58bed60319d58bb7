#pragma once

#include "frame/ui/CanvasGroupPanel.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "units/wanted/WantedInfo.h"

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {
class WantedObjectsController;
}

namespace MainProject::UiPart {

/// Warns the player that the police want them: shows when the player's unit is listed, blinks while the
/// police have lost sight of it, and hides when the player is off the list.
class WantedPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    /// Seconds unseen after which the warning blinks.
    static constexpr float BLINK_AFTER_UNSEEN = 0.1f;

    /// The player's last wanted entry as the panel saw it; kept after the entry left the list.
    const WantedInfo* ActiveWanted() const { return hasActiveWanted ? &activeWanted : nullptr; }

    /// The warning's alpha while blinking: the curve, repeated over its length.
    float BlinkAlpha(float gameTime) const;

    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
        visit("blinkCurve", blinkCurve);
        visit("wantedSound", wantedSound);
    }

private:
    void OnWantedAdded(const WantedInfo& entry);
    void OnWantedRemoved(const WantedInfo& entry);
    /// The list's entries move as others leave it, so the player's is looked up by its handle.
    void RefreshActiveWanted();
    Engine::Routine UpdateRoutine();

    Engine::AnimationCurve blinkCurve;  ///< alpha over game time while blinking
    const SoundPart::SoundEventConfig* wantedSound = nullptr;
    WantedInfo activeWanted;
    bool hasActiveWanted = false;
    Engine::Ref<WantedObjectsController> listened;
    Engine::RoutineHandle updateRoutine;
};

}  // namespace MainProject::UiPart
