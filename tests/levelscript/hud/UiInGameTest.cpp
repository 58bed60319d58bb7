/*
 * Loads the shipped HUD template and checks that it is wired up as the code expects. Instantiating
 * it is enough to initialise the HUD, so the first test looks at its parts before any frame has
 * run. The other tests push messages, a world button and the no-ads request through it and then
 * read the log of errors, so a broken reference in the content shows up as a logged error or a
 * null part.
 */
#include <gtest/gtest.h>

#include "frame/ads/NoAdsWindow.h"
#include "levelscript/hud/HealthBarPanel.h"
#include "levelscript/hud/RequiredLevelPanel.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/UiInteraction.h"
#include "levelscript/hud/messages/UiInGameMessagesPanel.h"
#include "levelscript/hud/panels/CarUIController.h"
#include "levelscript/hud/panels/DebugPanel.h"
#include "levelscript/hud/panels/FingerPanel.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "levelscript/hud/panels/QuestsPanel.h"
#include "levelscript/hud/panels/TargetIndicatorPanel.h"
#include "levelscript/hud/panels/UpgradeButton.h"
#include "levelscript/hud/panels/UpgradePanel.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "ui/UiTestSupport.h"
#include "units/control/Joystick.h"

namespace {

using MainProject::UiPart::UiInGame;

/// The game's own HUD template, as the level scenes use it.
class UiInGameTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The main camera is in place before the HUD wakes.
        Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
        const Engine::Template* source =
            Engine::AssetDatabase::Load<Engine::Template>("templates/ui/UiInGame");
        ASSERT_NE(source, nullptr);
        hud = Engine::Instantiate(*source).GetComponent<UiInGame>();
        ASSERT_NE(hud, nullptr);
    }

    // Asks for both signs of a hidden panel: its object switched off and its canvas group at alpha
    // 0. A panel without a canvas group does not count as hidden, even when it is inactive.
    static bool IsHidden(const Engine::Component* panel) {
        const auto* group = panel->GetComponent<Engine::CanvasGroup>();
        return !panel->GetObject().IsActiveSelf() && group != nullptr && group->Alpha() == 0.0f;
    }

    UiInGame* hud = nullptr;
};

TEST_F(UiInGameTest, TheHudFindsEveryPartAndStartsWithTheGuidancePanelsHidden) {
    // No Step has run yet, so initialisation must have happened during Instantiate.
    EXPECT_TRUE(hud->IsInitialized()) << "initialised when it woke";
    EXPECT_NE(hud->Joystick(), nullptr);
    EXPECT_NE(hud->UiInteraction(), nullptr);
    EXPECT_NE(hud->QuestsPanel(), nullptr);
    EXPECT_NE(hud->FinishPanelHolder(), nullptr);
    EXPECT_NE(hud->DebugPanel(), nullptr);
    EXPECT_NE(hud->CarUI(), nullptr);
    ASSERT_NE(hud->TargetIndicatorPanel(), nullptr);
    ASSERT_NE(hud->FingerPanel(), nullptr);
    EXPECT_NE(hud->UiInGameMessagesPanel(), nullptr);
    EXPECT_NE(hud->HealthBarPanel(), nullptr);
    EXPECT_NE(hud->RequiredLevelPanel(), nullptr);
    ASSERT_NE(hud->UpgradesPanel(), nullptr);
    ASSERT_NE(hud->UpgradeButton.Get(), nullptr);

    EXPECT_TRUE(IsHidden(hud->TargetIndicatorPanel()));
    EXPECT_TRUE(IsHidden(hud->FingerPanel()));
    EXPECT_TRUE(IsHidden(hud->UpgradesPanel()));
    EXPECT_TRUE(IsHidden(hud->UpgradeButton.Get()));
    // Only the active flag is checked here, not the canvas group's alpha as for the panels above.
    EXPECT_FALSE(hud->QuestsPanel()->GetObject().IsActiveSelf()) << "the quest panel waits for a quest";

    // Without a car the get-out button stays hidden once the HUD has started.
    Step();
    ASSERT_NE(hud->UiInteraction()->GetOutOfCarButton(), nullptr);
    EXPECT_FALSE(hud->UiInteraction()->GetOutOfCarButton()->GetObject().IsActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiInGameTest, TheGamesMessageAndButtonTemplatesWork) {
    // The three messages are asked for in the same frame, so the panel has to cope with several at
    // once.
    hud->UiInGameMessagesPanel()->ShowMoneyMessage(25);
    hud->UiInGameMessagesPanel()->ShowArrestReward(10);
    hud->UiInGameMessagesPanel()->ShowWanted();
    // The reference is filled in by hand, in place of one authored on a scene component.
    Engine::TemplateRef<Engine::Button> worldButton;
    worldButton.asset = Engine::AssetDatabase::Load<Engine::Template>("templates/ui/WorldButton");
    Engine::SceneObject& owner = Make("Trigger");
    EXPECT_NE(hud->UiInteraction()->AddButton(&owner, worldButton, nullptr, {}, {}, true), nullptr);
    // Two hundred frames, about 3.3 s at 1/60 s each, so errors raised some time after the
    // messages and the button appear are counted too.
    Step(200);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiInGameTest, TheMissingNoAdsWindowIsReportedOnce) {
    hud->ShowNoAdsWindow();
    // The count is asserted before the first entry is read, as indexing an empty list would be
    // invalid.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "UiInGame: the no-ads window is not implemented yet!");
}

TEST_F(UiInGameTest, TheAdvertisementServiceReachesTheMissingNoAdsWindowThroughTheHud) {
    // The static call names no HUD and the test connects nothing itself, so the link must come
    // from the HUD that SetUp created. The same error text as in the direct call shows that the
    // request arrived there.
    Shared::NoAdsWindow::Show();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "UiInGame: the no-ads window is not implemented yet!");
}

}  // namespace
