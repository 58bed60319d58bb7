#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/sound/GameSettings.h"
#include "levelscript/hud/widgets/UiSettingsPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/web/WebPage.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using MainProject::UiPart::HelpButton;
using MainProject::UiPart::UiSettingsPanel;

/// A settings panel, switched off as the HUD ships it, with its sound switch and consent button.
class UiSettingsPanelTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::WebPage::ResetForTests();
        Game::GameConfig = &config;
    }
    void TearDown() override {
        // The global points at a member of this fixture, so it is cleared before that member is
        // destroyed.
        Game::GameConfig = nullptr;
        Engine::WebPage::ResetForTests();
        TestWorld::TearDown();
    }

    UiSettingsPanel& MakePanel() {
        content.Write("templates/Settings", R"({"type": "Template", "root": {"name": "SettingsPanel", "id": 1,
            "active": false,
            "components": [{"type": "CanvasGroup"},
                           {"type": "UiSettingsPanel", "selfCanvas": 1, "appearingTime": 0.25,
                            "gdrpButton": 3, "sfxToggle": 2}],
            "children": [{"name": "SoundToggle", "id": 2, "components": [{"type": "Toggle", "IsOn": true}]},
                         {"name": "RevokeConsentButton", "id": 3}]}})");
        Engine::SceneObject& object =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Settings"));
        // The argument true includes inactive objects; the whole panel is still inactive here, so
        // a plain search would find nothing.
        toggle = object.GetComponentInChildren<Engine::Toggle>(true);
        consent = object.GetTransform().Find("RevokeConsentButton") != nullptr
                      ? &object.GetTransform().Find("RevokeConsentButton")->GetObject()
                      : nullptr;
        // ASSERT_NE would not compile here, since it returns from the function without a value and
        // this one returns a reference.
        EXPECT_NE(consent, nullptr);
        return *object.GetComponent<UiSettingsPanel>();
    }

    ContentFolder content;
    GameConfig config;
    Engine::Toggle* toggle = nullptr;
    Engine::SceneObject* consent = nullptr;
};

TEST_F(UiSettingsPanelTest, TheSoundSwitchShowsAndStoresTheEffectsSetting) {
    // Off is the opposite of the template's IsOn, so a switch that merely kept its template value
    // would fail the first check.
    SoundPart::GameSettings::SetIsSfxEnabled(false);
    UiSettingsPanel& panel = MakePanel();
    panel.Show();
    EXPECT_FALSE(toggle->IsOn()) << "the switch shows the stored setting when the panel first opens";

    toggle->SetIsOn(true);
    EXPECT_TRUE(SoundPart::GameSettings::IsSfxEnabled());
    toggle->SetIsOn(false);
    EXPECT_FALSE(SoundPart::GameSettings::IsSfxEnabled());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiSettingsPanelTest, TheConsentButtonShowsOnlyWhereConsentApplies) {
    struct Case {
        const char* name;
        std::optional<bool> applicable;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"the publisher does not know yet", std::nullopt, false},
        {"consent does not apply", false, false},
        {"consent applies", true, true},
    };
    UiSettingsPanel& panel = MakePanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::TavrelKitStandIn::SetGdprApplicable(c.applicable);
        panel.Show();
        EXPECT_EQ(consent->IsActiveSelf(), c.shown);
        // Hiding the panel makes the next Show a real opening, which evaluates consent afresh for
        // the following case.
        panel.Deactivate();
    }
}

TEST_F(UiSettingsPanelTest, RevokingConsentTellsThePublisherAndClosesThePanel) {
    UiSettingsPanel& panel = MakePanel();
    panel.Show();
    // Half a second of frames outlasts the 0.25 s appearing time, so the panel is fully open
    // before the click.
    Step(30);
    panel.OnClickRevokeGdpr();
    Step(30);
    const std::vector<std::string>& calls = Engine::TavrelKitStandIn::Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "revokeGdprConsent"), calls.end());
    EXPECT_FALSE(panel.GetObject().IsActiveSelf());
}

TEST_F(UiSettingsPanelTest, ThePrivacyAndHelpButtonsOpenTheirPages) {
    UiSettingsPanel& panel = MakePanel();
    // The link is chosen at click time: this call comes before the config has a page, and the same
    // panel uses the new one straight after it is set.
    panel.OnClickPrivacyPolicy();
    config.PrivacyPolicy = "https://example.org/our-privacy";
    panel.OnClickPrivacyPolicy();
    Make("HelpButton").AddComponent<HelpButton>().OnHelp();

    const std::vector<std::string>& opened = Engine::WebPage::Opened();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], Engine::TavrelKit::GetPrivacyPolicyLink()) << "the publisher's page by default";
    EXPECT_EQ(opened[1], "https://example.org/our-privacy") << "the game's own page when it has one";
    EXPECT_NE(opened[2].find("support"), std::string::npos) << opened[2];
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
