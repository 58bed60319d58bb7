/*
 * Connects the settings controls to the sound setting and to the kit's privacy, consent and
 * support calls. Awake copies the setting into the switch and then listens, so later flips pass
 * through SfxOnChange into the setting. OnEnable decides anew each time whether the consent button
 * shows.
 */
#include "levelscript/hud/widgets/UiSettingsPanel.h"

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/sound/GameSettings.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/web/WebPage.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(UiSettingsPanel);
TOWNHOLD_METHOD(UiSettingsPanel, OnClickPrivacyPolicy);
TOWNHOLD_METHOD(UiSettingsPanel, OnClickRevokeGdpr);
TOWNHOLD_COMPONENT(HelpButton);
TOWNHOLD_METHOD(HelpButton, OnHelp);

void UiSettingsPanel::Awake() {
    // No hider lookup: the panel fades itself on real time, so it works over a paused game.
    if (!selfCanvas) {
        selfCanvas = GetComponent<Engine::CanvasGroup>();
    }
    if (Engine::Toggle* toggle = sfxToggle.Get()) {
        // Set silently and before the listener joins, so the starting value is not written back as
        // if the player had changed it.
        toggle->SetIsOnWithoutNotify(SoundPart::GameSettings::IsSfxEnabled());
        toggle->OnValueChanged.AddListener(this, &UiSettingsPanel::SfxOnChange);
    }
}

void UiSettingsPanel::OnDestroy() {
    if (Engine::Toggle* toggle = sfxToggle.Get()) {
        toggle->OnValueChanged.RemoveListener(this, &UiSettingsPanel::SfxOnChange);
    }
}

void UiSettingsPanel::OnEnable() {
    if (Engine::SceneObject* button = gdrpButton.Get()) {
        const std::optional<bool> applicable = Engine::TavrelKit::isGdprApplicable();
        // An unknown answer hides the button just as a plain no does.
        button->SetActive(applicable.has_value() && *applicable);
    }
}

std::string UiSettingsPanel::PrivacyPolicyLink() {
    // An empty address counts as none and falls through to the kit's link.
    if (Game::GameConfig != nullptr && !Game::GameConfig->PrivacyPolicy.empty()) {
        return Game::GameConfig->PrivacyPolicy;
    }
    return Engine::TavrelKit::GetPrivacyPolicyLink();
}

void UiSettingsPanel::OnClickPrivacyPolicy() {
    Engine::WebPage::Open(PrivacyPolicyLink());
}

void UiSettingsPanel::OnClickRevokeGdpr() {
    Engine::TavrelKit::revokeGdprConsent();
    Hide();
}

void UiSettingsPanel::SfxOnChange(bool value) {
    SoundPart::GameSettings::SetIsSfxEnabled(value);
}

void HelpButton::OnHelp() {
    Engine::TavrelKit::OpenSupportPage("");
}

}  // namespace MainProject::UiPart
