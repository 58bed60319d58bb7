/*
 * Puts the real HUD template into a guidance level and keeps pointers down the chain from HUD to
 * panel to indicator, so derived tests can move the player and read where the indicator ends up.
 * Set-up finishes with one frame, so a test starts after the HUD has been stepped once.
 */
#pragma once

#include "levelscript/guidance/GuidanceWorld.h"
#include "levelscript/guidance/TargetIndicator.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/TargetIndicatorPanel.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"

namespace Testing {

/// The shipped HUD over a main camera at the origin looking along +z, on the default 1280 x 720 screen.
class IndicatorWorld : public GuidanceWorld {
protected:
    void SetUp() override {
        GuidanceWorld::SetUp();
        Engine::SceneObject& cameraObject = Make("Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->IsMain = true;
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/ui/UiInGame");
        // A failed ASSERT leaves this function at once, so the steps below can dereference what
        // was checked above them.
        ASSERT_NE(source, nullptr);
        hud = Engine::Instantiate(*source).GetComponent<MainProject::UiPart::UiInGame>();
        ASSERT_NE(hud, nullptr);
        // The context learns of the HUD before the first frame runs.
        MainProject::InGameContext::Current->UiInGame = hud;
        panel = hud->TargetIndicatorPanel();
        ASSERT_NE(panel, nullptr);
        indicator = panel->Indicator();
        ASSERT_NE(indicator, nullptr) << "the shipped indicator under its panel";
        Step();
    }
    Engine::Vector3 IndicatorAt() const { return indicator->GetTransform().Position(); }

    Engine::Camera* camera = nullptr;
    MainProject::UiPart::UiInGame* hud = nullptr;
    MainProject::UiPart::TargetIndicatorPanel* panel = nullptr;
    MainProject::TargetIndicator* indicator = nullptr;
};

}  // namespace Testing
