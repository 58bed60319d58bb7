#include <gtest/gtest.h>

#include <vector>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/ui/PanelHider.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/DebugPanel.h"
#include "levelscript/hud/panels/HidenMenu.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Shared::Helpers::UI::HidenMenu;
using Shared::Helpers::UI::PanelHider;

/// A HUD root with two hideable panels and the hidden menu, its debug panel inside the menu's content:
/// the in-level HUD, or with `inLevel` false a HUD of another kind (the chat's), without its root part.
class HidenMenuTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameUI::DebugPanel::ResetHidden();
        config.UseDebugPanel = true;
        Game::GameConfig = &config;
    }
    void TearDown() override {
        Game::GameConfig = nullptr;
        GameUI::DebugPanel::ResetHidden();
        Engine::Input::Reset();
        TestWorld::TearDown();
    }

    struct Hud {
        HidenMenu* menu;
        GameUI::DebugPanel* panel;
        std::vector<PanelHider*> hiders;
    };

    Hud MakeHud(bool inLevel = true) {
        Engine::SceneObject& root = Make(inLevel ? "UiInGame" : "UiChat");
        Hud hud{};
        for (const char* name : {"Joystick", "Quests"}) {
            Engine::SceneObject& panel = Make(name, &root);
            panel.AddComponent<Engine::CanvasGroup>();
            hud.hiders.push_back(&panel.AddComponent<PanelHider>());
        }
        Engine::SceneObject& menuObject = Make("HiddenMenu", &root);
        Engine::SceneObject& content = Make("Content", &menuObject);
        content.SetActive(false);
        // A hider inside the menu itself: never hidden by the switch, or the menu would vanish.
        content.AddComponent<Engine::CanvasGroup>();
        content.AddComponent<PanelHider>();
        hud.panel = &content.AddComponent<GameUI::DebugPanel>();
        hud.menu = &menuObject.AddComponent<HidenMenu>();
        hud.menu->content = &content;
        if (inLevel) {
            root.AddComponent<MainProject::UiPart::UiInGame>();
        }
        Step();
        return hud;
    }

    /// Fingers down for `frames` frames, then a touch-free frame.
    void Tap(int fingers, int frames) {
        for (int finger = 0; finger < fingers; ++finger) {
            Engine::Input::FingerDown(finger,
                                      Engine::Vector2(100.0f + 50.0f * static_cast<float>(finger), 100));
        }
        Step(frames);
        for (int finger = 0; finger < fingers; ++finger) {
            Engine::Input::FingerUp(finger);
        }
        Step(2);
    }

    static bool Hidden(const PanelHider* hider) { return hider->HasHideTokens(); }

    GameConfig config;
};

TEST_F(HidenMenuTest, OnlyAShortThreeFingerTapSwitchesTheMenu) {
    struct Case {
        const char* name;
        int fingers;
        std::vector<int> taps;  // frames held, one entry per tap
        bool open;
    };
    // From the last touch-free frame to the next one: the frames held, the frame of the lift (which still
    // lists the touches, as ended) and one more, at 1/60 s.
    const std::vector<Case> cases = {
        {"a quick tap opens", 3, {6}, true},
        {"just under 0.66 s", 3, {37}, true},
        {"just over 0.66 s", 3, {38}, false},
        {"held 0.7 s does nothing", 3, {42}, false},
        {"two quick taps open and close", 3, {6, 6}, false},
        {"two fingers do nothing", 2, {6}, false},
        {"four fingers do nothing", 4, {6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Hud hud = MakeHud();
        Step(3);
        for (const int frames : c.taps) {
            Tap(c.fingers, frames);
        }
        EXPECT_EQ(hud.menu->content->IsActiveSelf(), c.open);
        EXPECT_EQ(hud.menu->IsOpen(), c.open);
        Engine::SceneObject::Destroy(hud.menu->GetObject().GetTransform().Parent()->GetObject());
        Step();
    }
}

TEST_F(HidenMenuTest, TheTapWorksDuringAPause) {
    const Hud hud = MakeHud();
    Step(3);
    Engine::Time::SetTimeScale(0);
    Tap(3, 6);
    Engine::Time::SetTimeScale(1);
    EXPECT_TRUE(hud.menu->IsOpen());
}

TEST_F(HidenMenuTest, HidingTheHudOutlivesTheLevelAndShowingRestoresEveryHider) {
    const Hud first = MakeHud();
    first.panel->OnClickHideUi();
    for (const PanelHider* hider : first.hiders) {
        EXPECT_TRUE(Hidden(hider));
        EXPECT_FALSE(hider->DisableInteractable()) << "hidden panels stay clickable";
    }
    EXPECT_FALSE(Hidden(first.panel->GetComponent<PanelHider>())) << "the menu's own hider";

    // The next level's HUD, with the menu switched off by the config: the hidden state still applies.
    Engine::SceneObject::Destroy(first.menu->GetObject().GetTransform().Parent()->GetObject());
    Step();
    config.UseDebugPanel = false;
    const Hud second = MakeHud();
    EXPECT_FALSE(second.menu->GetObject().IsActiveSelf());
    for (const PanelHider* hider : second.hiders) {
        EXPECT_TRUE(Hidden(hider));
    }

    second.panel->OnClickHideUi();
    EXPECT_FALSE(GameUI::DebugPanel::UiHided());
    for (const PanelHider* hider : second.hiders) {
        EXPECT_FALSE(Hidden(hider));
        EXPECT_TRUE(hider->DisableInteractable());
    }
}

TEST_F(HidenMenuTest, TheSwitchHidesThePanelsOfEitherHudKindAndNothingOutside) {
    for (const bool inLevel : {true, false}) {
        SCOPED_TRACE(inLevel ? "in-level HUD" : "chat HUD");
        Engine::SceneObject& outside = Make("WorldLabel");
        outside.AddComponent<Engine::CanvasGroup>();
        const PanelHider& outsideHider = outside.AddComponent<PanelHider>();
        const Hud hud = MakeHud(inLevel);

        hud.panel->OnClickHideUi();
        for (const PanelHider* hider : hud.hiders) {
            EXPECT_TRUE(Hidden(hider));
        }
        EXPECT_FALSE(Hidden(hud.panel->GetComponent<PanelHider>())) << "the menu's own hider";
        EXPECT_FALSE(Hidden(&outsideHider)) << "a canvas outside the HUD";

        hud.panel->OnClickHideUi();
        Engine::SceneObject::Destroy(hud.menu->GetObject().GetTransform().Parent()->GetObject());
        Engine::SceneObject::Destroy(outside);
        Step();
    }
}

}  // namespace
}  // namespace Testing
