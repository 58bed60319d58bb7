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
#include "frame/ui/CanvasSafeAreaController.h"
#include "frame/ui/CanvasSafeAreaReverter.h"
#include "frame/ui/PanelHider.h"
#include "levelscript/hud/panels/DebugPanel.h"
#include "levelscript/hud/panels/HidenMenu.h"
#include "levelscript/hud/panels/LevelSelectionButton.h"
#include "levelscript/hud/widgets/UiSettingsPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/math/Geometry.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Json.h"
#include "platform/data/Methods.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/graphics/Graphic.h"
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

// The HUD's button whose authored call shows the settings panel, or null.
Engine::Button* SettingsOpener(const Engine::SceneObject& hud, const UiSettingsPanel& settings) {
    for (Engine::Button* button : hud.GetComponentsInChildren<Engine::Button>(true)) {
        for (const Engine::MethodCall& call : button->OnClickCalls) {
            if (call.Target.Get() == &settings.GetObject() && call.Method == "Show") {
                return button;
            }
        }
    }
    return nullptr;
}

// Lower-left and upper-right corners in screen pixels.
Engine::Rect ScreenRect(const Engine::Component& component) {
    Engine::Vector3 corners[4];
    component.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return Engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

::testing::AssertionResult Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    constexpr float tolerance = 0.5f;
    if (inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
        inner.x + inner.width <= outer.x + outer.width + tolerance &&
        inner.y + inner.height <= outer.y + outer.height + tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << inner.x << ", " << inner.y << ", " << inner.width << ", "
                                         << inner.height << ") is not inside (" << outer.x << ", " << outer.y
                                         << ", " << outer.width << ", " << outer.height << ")";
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
        Engine::Screen::Reset();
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
        Engine::Button* opener = SettingsOpener(hud, *settings);
        ASSERT_NE(opener, nullptr) << "nothing opens the settings panel";
        ASSERT_TRUE(opener->GetObject().IsActiveInHierarchy());
        opener->Press();
        Step(30);
        EXPECT_TRUE(settings->GetObject().IsActiveInHierarchy());
        EXPECT_FLOAT_EQ(settings->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
        // While open it takes every touch outside its window too, so none reaches the stick or the chat.
        const Engine::Graphic* beside =
            Engine::PointerInput::Raycast({0.1f * static_cast<float>(Engine::Screen::Width()),
                                           0.5f * static_cast<float>(Engine::Screen::Height())});
        EXPECT_TRUE(beside != nullptr && &beside->GetObject() == &settings->GetObject())
            << (beside != nullptr ? beside->GetObject().Name() : "nothing")
            << " takes a touch beside the window";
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

TEST_F(ShippedHudsTest, TheDebugSwitchHidesEverythingTheInLevelHudDraws) {
    Engine::SceneObject& hud =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/ui/UiInGame"));
    Step(2);
    const HidenMenu* menu = hud.GetComponentInChildren<HidenMenu>(true);
    ASSERT_NE(menu, nullptr);
    GameUI::DebugPanel* debug = menu->content->GetComponentInChildren<GameUI::DebugPanel>(true);
    ASSERT_NE(debug, nullptr);
    debug->OnClickHideUi();
    Step();
    for (const Engine::Graphic* graphic : hud.GetComponentsInChildren<Engine::Graphic>()) {
        if (graphic->DrawsContent() && !graphic->GetTransform().IsChildOf(menu->GetTransform())) {
            EXPECT_EQ(graphic->EffectiveAlpha(), 0.0f) << graphic->GetObject().Name() << " still shows";
        }
    }
    debug->OnClickHideUi();
    Step();
    EXPECT_EQ(hud.GetComponentInChildren<Engine::Graphic>()->EffectiveAlpha(), 1.0f) << "shown again";
}

TEST_F(ShippedHudsTest, OnAPhoneEveryHudKeepsItsSettingsButtonInsideTheSafeAreaAndItsBackdropOverTheScreen) {
    // A landscape phone with a notch on the left, rounded corners on the right and a home bar below.
    const Engine::Rect screen{0, 0, 2400, 1080};
    const Engine::Rect safe{110, 60, 2200, 1020};
    Engine::Screen::SetSize(2400, 1080);
    Engine::Screen::SetMobilePlatform(true);
    Engine::Screen::SetSafeArea(safe);
    for (const std::string& path : LevelHudTemplates(*config)) {
        SCOPED_TRACE(path);
        Engine::SceneObject& hud = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(path));
        Step(2);
        const UiSettingsPanel* settings = hud.GetComponentInChildren<UiSettingsPanel>(true);
        ASSERT_NE(settings, nullptr);
        const Engine::Button* opener = SettingsOpener(hud, *settings);
        ASSERT_NE(opener, nullptr);
        EXPECT_TRUE(Inside(ScreenRect(*opener), safe)) << "the settings button";
        // A canvas fitted by offsets keeps its backdrop stretched back over the margins, over the screen.
        const auto backdrops = hud.GetComponentsInChildren<Shared::Helpers::CanvasSafeAreaReverter>(true);
        if (hud.GetComponentInChildren<Shared::Helpers::CanvasSafeAreaController>(true) != nullptr) {
            EXPECT_FALSE(backdrops.empty()) << "the margins outside the safe area show no backdrop";
        }
        for (const auto* backdrop : backdrops) {
            EXPECT_TRUE(Inside(screen, ScreenRect(*backdrop))) << backdrop->GetObject().Name();
        }
        Engine::SceneObject::Destroy(hud);
        Step();
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
