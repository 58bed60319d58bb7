/*
 * Tests the switch that turns citizens from allies into enemies of the player and back. A flip
 * goes through the switch into Game::TeamController, and the switch in turn follows changes made
 * there by others, so relation, knob, side buttons and change count have to agree. The player's
 * first flip also opens an explanation that pauses the game, and a stored setting keeps it from
 * opening again. MakeSwitch must run first in each test, since it creates the controller and loads
 * the teams that the helpers use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/objects/PauseController.h"
#include "levelscript/hud/teams/AngryInfoPanel.h"
#include "levelscript/hud/teams/ChangeTeamsButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Methods.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Image.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamController.h"
#include "units/teams/TeamRelationConfig.h"

namespace {

using GameUI::ChangeTeamsButton;
using MainProject::TeamRelation;

/// Citizens allied to the player as authored, a switch for that pair with a knob between two anchors
/// 200 units apart, two side buttons and an explanation panel.
class ChangeTeamsButtonTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        content.Write("teams/Player", R"({"type": "TeamConfig"})");
        content.Write("teams/Citizens", R"({"type": "TeamConfig"})");
        // Relation 1 is the alliance: the tests find the pair allied right after loading, in spite
        // of the default that makes everyone enemies.
        content.Write("teams/Relations", R"({"type": "TeamRelationConfig", "DefaultAllEnemy": true,
            "UserTeam": "teams/Player",
            "Relations": [{"Team1": "teams/Player", "Team2": "teams/Citizens", "Relation": 1}]})");
        content.Write("sprites/Ally", R"({"type": "Sprite"})");
        content.Write("sprites/Enemy", R"({"type": "Sprite"})");
        // Kept as text and not written yet, because MARKER is filled in by each test. The numbers
        // are ids within this template: the slider's anchors 4 and 5 lie at x -100 and 100, and
        // its knob is 6. The explanation starts inactive and has no appearing time.
        switchTemplate = (R"({"type": "Template", "root": {"name": "Switch", "id": 1,
            "components": [{"type": "RectTransform"},
                {"type": "ChangeTeamsButton", "sourceTeam": "teams/Citizens", "targetTeam": "teams/Player",
                 "iconImage": 2, "allyIconSprite": "sprites/Ally", "enemyIconSprite": "sprites/Enemy",
                 "customTargetName": "MARKER", "teamButtons": [7, 8], "teamSlider": 3, "angryInfoPanel": 9}],
            "children": [
              {"name": "Icon", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Track", "id": 3, "components": [{"type": "RectTransform"},
                  {"type": "ChangeTeamSlider", "leftAnchor": 4, "rightAnchor": 5, "slider": 6}],
               "children": [{"name": "Left", "id": 4, "position": [-100, 0, 0]},
                            {"name": "Right", "id": 5, "position": [100, 0, 0]},
                            {"name": "Knob", "id": 6}]},
              {"name": "AlliesSide", "id": 7, "components": [{"type": "RectTransform"}, {"type": "Image"},
                  {"type": "ChangeTeamDirectButton", "activeOnAllies": true, "selfImage": 7,
                   "inactiveColor": [0.5, 0.5, 0.5, 1]}]},
              {"name": "EnemiesSide", "id": 8, "components": [{"type": "RectTransform"}, {"type": "Image"},
                  {"type": "ChangeTeamDirectButton", "activeOnAllies": false, "selfImage": 8,
                   "inactiveColor": [0.5, 0.5, 0.5, 1]}]},
              {"name": "Explanation", "id": 9, "active": false, "components": [{"type": "RectTransform"},
                  {"type": "CanvasGroup"}, {"type": "AngryInfoPanel", "appearingTime": 0}]}]}})");
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        // The object a switch looks for by the name in customTargetName; a switch that finds none
        // is not shown.
        Make("Marker");
    }
    // The team controller is global and is dropped here, so no changed relation reaches the next
    // test.
    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        Game::TeamController.reset();
        UiWorld::TearDown();
    }

    ChangeTeamsButton& MakeSwitch(const char* marker = "Marker") {
        std::string text = switchTemplate;
        // The 6 is the length of the word MARKER. The replacement is made in a copy, so the stored
        // text keeps its placeholder.
        text.replace(text.find("MARKER"), 6, marker);
        content.Write("templates/Switch", text);
        // Writing drops the loaded assets: the teams are loaded again, so the switch and the controller
        // speak of the same ones.
        player = Engine::AssetDatabase::Load<MainProject::TeamConfig>("teams/Player");
        citizens = Engine::AssetDatabase::Load<MainProject::TeamConfig>("teams/Citizens");
        // The controller has to exist before the switch is instantiated, as the switch takes its
        // starting side from the relation in force.
        Game::TeamController = std::make_unique<MainProject::TeamController>(
            Engine::AssetDatabase::Load<MainProject::TeamRelationConfig>("teams/Relations"));
        Engine::InstantiateParams params;
        params.parent = &canvas->GetTransform();
        Engine::SceneObject& instance =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Switch"), params);
        switchObject = &instance;
        // Gives the switch its first frame, in which it places its knob or switches itself off.
        Step();
        return *instance.GetComponent<ChangeTeamsButton>();
    }
    // Takes a path below the switch, such as "Track/Knob". The result is used unchecked, so the
    // path must exist in the template.
    Engine::SceneObject& Child(const char* path) const {
        return switchObject->GetTransform().Find(path)->GetObject();
    }
    // A world position, which is why the tests compare it with the anchors' world positions and
    // not with -100 and 100.
    float KnobX() const { return Child("Track/Knob").GetTransform().Position().x; }
    // Asks the controller and not the switch, so it tells whether a flip really reached the game's
    // relations.
    bool Allied() const { return Game::TeamController->IsAllies(citizens, player); }
    bool Paused() const { return MainProject::InGameContext::Current->PauseController->IsPaused(); }
    Engine::Color SideColor(const char* side) const {
        return Child(side).GetComponent<Engine::Image>()->Color;
    }

    Testing::ContentFolder content;
    const MainProject::TeamConfig* player = nullptr;
    const MainProject::TeamConfig* citizens = nullptr;
    Engine::SceneObject* switchObject = nullptr;
    std::string switchTemplate;
};

TEST_F(ChangeTeamsButtonTest, TheFirstFlipEverExplainsAndPausesUntilTheExplanationCloses) {
    // The test depends on the setting for the explanation being unset at this point; otherwise the
    // first flip would not open it.
    ChangeTeamsButton& button = MakeSwitch();
    ASSERT_TRUE(Allied());
    // Left is the side of the allies. Putting the knob there at the start is not a change, so the
    // count stays at 0.
    EXPECT_FLOAT_EQ(KnobX(), Child("Track/Left").GetTransform().Position().x) << "placed at once at start";
    EXPECT_EQ(button.RelationChanges(), 0);

    // The relation changes at once, while the explanation is still open; closing it ends the pause
    // but does not decide the flip.
    button.ChangeTeams();
    EXPECT_FALSE(Allied());
    EXPECT_TRUE(button.ExplanationOpen());
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Engine::SettingsStore::GetInt(ChangeTeamsButton::ANGRY_MODE_WINDOW_SHOWED), 1);
    EXPECT_EQ(button.RelationChanges(), 1);
    // The red channel is enough to tell the sides apart: 0.5 is the template's inactiveColor, 1
    // the normal colour.
    EXPECT_FLOAT_EQ(SideColor("AlliesSide").r, 0.5f) << "the allies side greys";
    EXPECT_FLOAT_EQ(SideColor("EnemiesSide").r, 1.0f);

    Child("Explanation").GetComponent<MainProject::UiPart::ChangeTeamButton::AngryInfoPanel>()->Hide();
    EXPECT_FALSE(Paused());
    // 30 frames are half a second, well beyond the 0.3 s (18 frames) that the slide takes.
    Step(30);
    EXPECT_NEAR(KnobX(), Child("Track/Right").GetTransform().Position().x, 1e-3f) << "slid over in 0.3 s";

    button.ChangeTeams();
    EXPECT_TRUE(Allied());
    EXPECT_FALSE(button.ExplanationOpen()) << "the explanation shows once, ever";
    EXPECT_FALSE(Paused());
}

TEST_F(ChangeTeamsButtonTest, ChangesFromElsewhereShowSideButtonsForTheHeldRelationDoNothing) {
    ChangeTeamsButton& button = MakeSwitch();
    // Calls the side button's method by its name, without going through a click. The pair is
    // already allied, so asking for allies must not count as a change.
    Engine::Methods::InvokeOnObject(Child("AlliesSide"), "SetCustomMood");
    EXPECT_EQ(button.RelationChanges(), 0) << "the relation in force changes nothing";

    // Changes the relation in the controller behind the switch's back. The switch has to follow
    // and count it, but must not open the explanation.
    Game::TeamController->SetTeamPairRelation(citizens, player, TeamRelation::Enemies);
    EXPECT_EQ(button.RelationChanges(), 1) << "a script's change moves the switch like a flip";
    EXPECT_FALSE(button.ShowsAllies());
    EXPECT_FALSE(button.ExplanationOpen()) << "only the player's own flip explains";

    // The same call as before now has an effect, because the pair has become enemies in the
    // meantime.
    Engine::Methods::InvokeOnObject(Child("AlliesSide"), "SetCustomMood");
    EXPECT_TRUE(Allied());
    EXPECT_EQ(button.RelationChanges(), 2);
}

TEST_F(ChangeTeamsButtonTest, LeavingTheLevelRestoresTheAuthoredRelations) {
    ChangeTeamsButton& button = MakeSwitch();
    // False asks for enemies, which departs from the authored alliance and so gives the switch
    // something to restore.
    button.ForceChangeTeam(false);
    ASSERT_FALSE(Allied());
    // Destroying the switch stands for leaving the level. Nothing else here touches the relation,
    // so the return to the alliance comes from the switch's own removal.
    Engine::SceneObject::Destroy(*switchObject);
    Step();
    EXPECT_TRUE(Allied());
}

TEST_F(ChangeTeamsButtonTest, ASwitchForAMissingObjectIsNeverShown) {
    ChangeTeamsButton& button = MakeSwitch("NoSuchMarker");
    EXPECT_FALSE(button.GetObject().IsActiveSelf());
    // The controller still accepts the change; the count of 0 shows that a switch without its
    // object does not follow it.
    Game::TeamController->SetTeamPairRelation(citizens, player, TeamRelation::Enemies);
    EXPECT_EQ(button.RelationChanges(), 0);
}

}  // namespace
