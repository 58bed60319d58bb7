/*
 * Exercises a trigger volume that shows the HUD's upgrade button while the player is inside. The
 * fixture puts the button into the current in-game context, through which the forge reaches it,
 * and builds the forge as a trigger box. The test moves bodies in and out and runs physics frames
 * before it looks at the button.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/context/InGameContext.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/ForgeBuilding.h"
#include "levelscript/hud/panels/UpgradeButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/stats/UnitStatsPlayer.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using MainProject::InGameContext;

class ForgeBuildingTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/Button", R"({"type": "Template", "root": {"name": "UpgradeButton", "id": 1,
            "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                {"type": "UpgradeButton", "selfCanvas": 1, "appearingTime": 0}]}})");
        InGameContext::Current = std::make_unique<InGameContext>();
        SceneObject& hud = Make("Hud");
        button = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Button"))
                     .GetComponent<GameUI::Panels::UpgradeButton>();
        auto& root = hud.AddComponent<MainProject::UiPart::UiInGame>();
        root.UpgradeButton = button;
        InGameContext::Current->UiInGame = &root;
        // Starts hidden, so that a visible button later can only come from the forge.
        button->Deactivate();

        SceneObject& forge = Make("Forge");
        forge.AddComponent<Engine::BoxCollider>().IsTrigger = true;
        forge.AddComponent<MainProject::ForgeBuilding>();
    }

    void TearDown() override {
        // The context refers to the HUD's component, so it is dropped before the base class takes
        // the world down.
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    // Creates the body at x = 10, outside the forge, and runs two frames so that it starts from
    // there. Without gravity it stays at the height it is given. The player's stats component is
    // the one difference between a player and a citizen.
    SceneObject& Body(const char* name, bool player) {
        SceneObject& body = Make(name);
        body.GetTransform().SetPosition({10, 0, 0});
        body.AddComponent<Engine::Rigidbody>().UseGravity = false;
        body.AddComponent<Engine::SphereCollider>().Radius = 0.3f;
        if (player) {
            body.AddComponent<MainProject::UnitPart::UnitStatsPlayer>();
        }
        Step(2);
        return body;
    }

    // Sets the position directly and then runs three frames, so that physics can report the body
    // entering or leaving before the test checks.
    void MoveTo(SceneObject& body, Vector3 position) {
        body.GetTransform().SetPosition(position);
        Step(3);
    }

    bool Shown() const { return button->GetObject().IsActiveSelf(); }

    Testing::ContentFolder content;
    GameUI::Panels::UpgradeButton* button = nullptr;
};

TEST_F(ForgeBuildingTest, TheButtonShowsWhileThePlayerStandsInTheForgeWithoutABlacksmith) {
    // The citizen stays in the forge for the rest of the test, so the button must hide when the
    // player leaves even though another body is still inside.
    SceneObject& citizen = Body("Citizen", false);
    MoveTo(citizen, {0, 0, 0});
    EXPECT_FALSE(Shown());

    SceneObject& player = Body("Player", true);
    MoveTo(player, {0, 0, 0});
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(button->BlacksmithState());
    MoveTo(player, {10, 0, 0});
    EXPECT_FALSE(Shown()) << "walked out";

    MoveTo(player, {0, 0, 0});
    ASSERT_TRUE(Shown());
    // The player is switched off without moving, so the button must hide here without the body
    // having left the volume on foot.
    player.SetActive(false);  // died inside: the body goes back to its pool
    Step(3);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
