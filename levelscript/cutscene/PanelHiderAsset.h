#pragma once

#include <memory>

#include "frame/ui/PanelHider.h"
#include "frame/values/TokenOwner.h"
#include "platform/core/Ref.h"
#include "platform/cutscene/PlayableBehaviour.h"

namespace MainProject {

/// Track kind of the clips that hide a HUD panel; bound to the panel's `PanelHider`.
inline constexpr const char* PANEL_HIDER_TRACK = "PanelHiderTrack";

/// The running part of a panel-hider clip: holds a hide token on the bound panel while its clip plays.
class PanelHiderBehaviour : public Engine::PlayableBehaviour {
public:
    bool InstantHide = false;
    bool InstantShow = false;

    void ProcessFrame(Engine::SceneObject* bound, float localTime, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(const Engine::FrameInfo& info) override;
    void OnPlayableDestroy() override;

    Shared::Helpers::UI::PanelHider* Panel() const { return panel.Get(); }

private:
    void ShowPanel();

    Engine::Ref<Shared::Helpers::UI::PanelHider> panel;
    Shared::VoteToken token;  // the behaviour's identity among the panel's hiders
};

/// A panel-hider clip as authored.
class PanelHiderAsset : public Engine::PlayableAsset {
public:
    bool InstantHide = false;  ///< hides without the fade
    bool InstantShow = false;  ///< shows again without the fade

    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour() const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("InstantHide", InstantHide);
        visit("InstantShow", InstantShow);
    }
};

}  // namespace MainProject
