/*
 * Hides a HUD panel while a cutscene clip plays. The asset creates a behaviour with copies of its
 * two flags; ProcessFrame holds the hide token on the bound panel, and pausing or destroying the
 * behaviour gives it back. The panel field remembers where the token is held, so the release does
 * not depend on the binding.
 */
#include "levelscript/cutscene/PanelHiderAsset.h"

#include "frame/ui/PanelHider.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/TimelineAsset.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

using Shared::Helpers::UI::PanelHider;

TOWNHOLD_REFLECTED(PanelHiderAsset);
TOWNHOLD_TRACK_KIND(PanelHiderTrack);

std::unique_ptr<Engine::PlayableBehaviour> PanelHiderAsset::CreateBehaviour() const {
    auto behaviour = std::make_unique<PanelHiderBehaviour>();
    behaviour->InstantHide = InstantHide;
    behaviour->InstantShow = InstantShow;
    return behaviour;
}

void PanelHiderBehaviour::ProcessFrame(Engine::SceneObject* bound, float, const Engine::FrameInfo&) {
    PanelHider* hider = bound != nullptr ? bound->GetComponent<PanelHider>() : nullptr;
    // When the binding changes, the old panel must get its token back before the field is
    // overwritten, or it would stay hidden.
    if (hider != panel.Get()) {
        ShowPanel();
    }
    panel = hider;
    if (hider != nullptr) {
        // A token already held changes nothing, so holding it every frame costs nothing.
        hider->Hide(Shared::TokenOwner(token), InstantHide);
    }
}

void PanelHiderBehaviour::OnBehaviourPause(const Engine::FrameInfo& info) {
    // While the effective state is still Playing the token is kept.
    if (info.EffectivePlayState != Engine::PlayState::Playing) {
        ShowPanel();
    }
}

void PanelHiderBehaviour::OnPlayableDestroy() {
    // Covers a behaviour destroyed while it still holds the token.
    ShowPanel();
}

void PanelHiderBehaviour::ShowPanel() {
    if (PanelHider* hider = panel.Get()) {
        hider->Show(Shared::TokenOwner(token), InstantShow);
    }
}

}  // namespace MainProject
