#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsConfig.h"
#include "frame/sound/GameSettings.h"
#include "frame/ui/PanelHider.h"
#include "levelscript/hud/panels/DebugPanel.h"
#include "levelscript/hud/panels/HidenMenu.h"
#include "levelscript/hud/panels/LevelSelectionButton.h"
#include "levelscript/hud/widgets/UiSettingsPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Json.h"
#include "platform/data/Methods.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "support/ShippedContentWorld.h"

// Every level's HUD, whatever its kind, carries the hidden debug menu and the settings panel, and both
// work in it: the menu lists every level and its switch hides the HUD's panels, the settings open from
// a button and switch the sound effects, and every button's authored call reaches a method.

namespace {

using Engine::Json;
using MainProject::UiPart::UiSettingsPanel;
using Shared::Helpers::UI::HidenMenu;
using Shared::Helpers::UI::PanelHider;

// The HUD templates the level scenes place at their top (the objects from "templates/ui/"), one a level.
std::set<std::string> LevelHudTemplates(const GameConfig& config) {
    std::set<std::string> huds;
    for (const MainProject::LevelInfo* level : config.LevelsConfig->LevelsSequence) {
        std::ifstream in(Engine::Content::FileOf("scenes/" + level->SceneName()));
        const Json scene = Json::parse(in, nullptr, /*allow_exceptions=*/false);
        int placed = 0;
        for (const Json& object : scene.value("objects", Json::array())) {
            const std::string source = object.value("template", std::string());
            if (source.starts_with("templates/ui/")) {
                huds.insert(source);
                ++placed;
            }
        }
        EXPECT_EQ(placed, 1) << level->SceneName() << " places " << placed << " HUDs";
    }
    return huds;
}

// Where a button's authored call fails, what is wrong with it; empty when it reaches a method.
std::string BrokenCall(const Engine::MethodCall& call) {
    Engine::SceneObject* target = call.Target.Get();
    if (target == nullptr) {
        return "no target";
    }
    for (const auto& component : target->Components()) {
        const bool named =
            call.Component.empty() || Engine::TypeRegistry::NameOf(*component) == call.Component;
        if (named && Engine::Methods::Has(*component, call.Method)) {
            return "";
        }
    }
    return "'" + target->Name() + "' has no " + (call.Component.empty() ? "" : call.Component + "::") +
           call.Method;
}

class ShippedHudsTest : public Testing::ShippedLevelWorld {
protected:
    void SetUp() override {
        ShippedLevelWorld::SetUp();
        config = Engine::Resources::Load<::GameConfig>("GameConfig");
        ASSERT_NE(config, nullptr);
        ASSERT_NE(config->LevelsConfig, nullptr);
        ASSERT_TRUE(config->UseDebugPanel) << "the shipped builds carry the debug menu";
        Game::GameConfig = config;
        GameUI::DebugPanel::ResetHidden();
        Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
    }
    void TearDown() override {
        GameUI::DebugPanel::ResetHidden();
        Game::GameConfig = nullptr;
        ShippedLevelWorld::TearDown();
    }

    const GameConfig* config = nullptr;
};

TEST_F(ShippedHudsTest, EveryLevelsHudHasAWorkingDebugMenuAndSettingsPanel) {
    const std::set<std::string> huds = LevelHudTemplates(*config);
    EXPECT_TRUE(huds.contains("templates/ui/UiInGame") && huds.contains("templates/ui/chat/UiChat"))
        << "the in-level and the chat HUD";
    for (const std::string& path : huds) {
        SCOPED_TRACE(path);
        const Engine::Template* source = Engine::AssetDatabase::Load<Engine::Template>(path);
        ASSERT_NE(source, nullptr);
        Engine::SceneObject& hud = Engine::Instantiate(*source);
        Step(2);

        // Every authored call of every button, hidden panels included, reaches a method.
        for (const Engine::Button* button : hud.GetComponentsInChildren<Engine::Button>(true)) {
            for (const Engine::MethodCall& call : button->OnClickCalls) {
                EXPECT_EQ(BrokenCall(call), "") << button->GetObject().Name();
            }
        }

        // The debug menu: shown by the config, a button per level, and a switch that hides the HUD.
        const HidenMenu* menu = hud.GetComponentInChildren<HidenMenu>(true);
        ASSERT_NE(menu, nullptr) << "no hidden debug menu";
        EXPECT_TRUE(menu->GetObject().IsActiveInHierarchy());
        ASSERT_TRUE(menu->content);
        GameUI::DebugPanel* debug = menu->content->GetComponentInChildren<GameUI::DebugPanel>(true);
        ASSERT_NE(debug, nullptr);
        menu->content->SetActive(true);
        Step();
        EXPECT_EQ(debug->GetObject().GetComponentsInChildren<GameUI::LevelSelectionButton>(true).size(),
                  config->LevelsConfig->LevelsSequence.size());
        ASSERT_TRUE(debug->hideUiButton);

        // The settings: a button of the HUD opens the panel; its switch turns the sound effects off.
        UiSettingsPanel* settings = hud.GetComponentInChildren<UiSettingsPanel>(true);
        ASSERT_NE(settings, nullptr) << "no settings panel";
        Engine::Button* opener = nullptr;
        for (Engine::Button* button : hud.GetComponentsInChildren<Engine::Button>(true)) {
            for (const Engine::MethodCall& call : button->OnClickCalls) {
                if (call.Target.Get() == &settings->GetObject() && call.Method == "Show") {
                    opener = button;
                }
            }
        }
        ASSERT_NE(opener, nullptr) << "nothing opens the settings panel";
        ASSERT_TRUE(opener->GetObject().IsActiveInHierarchy());
        opener->Press();
        Step(30);
        EXPECT_TRUE(settings->GetObject().IsActiveInHierarchy());
        EXPECT_FLOAT_EQ(settings->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
        Engine::Toggle* sound = settings->GetObject().GetComponentInChildren<Engine::Toggle>(true);
        ASSERT_NE(sound, nullptr);
        SoundPart::GameSettings::SetIsSfxEnabled(true);
        sound->SetIsOn(false);
        EXPECT_FALSE(SoundPart::GameSettings::IsSfxEnabled());
        sound->SetIsOn(true);

        // The switch hides the settings button with the rest of the HUD, and shows it again.
        const PanelHider* openerHider = opener->GetObject().GetComponentInParent<PanelHider>(true);
        ASSERT_NE(openerHider, nullptr) << "the settings button cannot be hidden";
        debug->hideUiButton->Press();
        EXPECT_TRUE(openerHider->HasHideTokens());
        EXPECT_FALSE(menu->GetObject().GetComponentInChildren<PanelHider>(true) != nullptr &&
                     menu->GetObject().GetComponentInChildren<PanelHider>(true)->HasHideTokens())
            << "the menu hid itself";
        debug->hideUiButton->Press();
        EXPECT_FALSE(openerHider->HasHideTokens());

        Engine::SceneObject::Destroy(hud);
        Step();
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
