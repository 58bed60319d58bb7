#pragma once

#include <string>

#include "frame/ui/CanvasGroupPanel.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
class Toggle;
}  // namespace Engine

namespace MainProject::UiPart {

/// The in-level settings: the sound-effects switch, the privacy page and consent revocation, and the
/// help button. It always fades by itself, hider or not, so it opens and closes during a pause.
class UiSettingsPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    void OnClickPrivacyPolicy();
    /// Revokes the publisher's consent and closes the panel.
    void OnClickRevokeGdpr();
    void SfxOnChange(bool value);
    /// The page the privacy button opens: the game's own address, else the publisher's.
    static std::string PrivacyPolicyLink();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
        visit("gdrpButton", gdrpButton);
        visit("sfxToggle", sfxToggle);
    }

private:
    Engine::Ref<Engine::SceneObject> gdrpButton;  ///< the consent-revocation button; may be empty
    Engine::Ref<Engine::Toggle> sfxToggle;        ///< may be empty
};

/// Opens the publisher's support page.
class HelpButton : public Engine::Component {
public:
    void OnHelp();

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UiPart
