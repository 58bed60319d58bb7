/*
 * Walks units in and out of a door's trigger zone and checks the button offered on the HUD. The
 * fixture builds the chain that a press runs through: the zone's trigger shows a button, the
 * button starts the spot's interaction, and the spot plays the director's one-second cutscene. The
 * help finger is followed by its parent, which is the button while one is offered and the finger
 * panel otherwise. MoveTo() drives the visits, and the tests count active buttons and the uses of
 * the spot.
 */
#include <gtest/gtest.h>

#include <map>

#include "citylife/citizens/UnitTimelineInteractionPoint.h"
#include "citylife/citizens/UnitTimelineInteractionPointTrigger.h"
#include "frame/ui/PanelHider.h"
#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/UnitTimelineAsset.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/UiInteraction.h"
#include "levelscript/hud/panels/FingerPanel.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ReadContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "units/control/UserUnitController.h"

namespace Testing {
namespace {

using MainProject::InGameContext;
using MainProject::UnitTimelineInteractionPoint;
using MainProject::UnitTimelineInteractionPointTrigger;
using MainProject::UnitPart::UnitObject;

const Engine::Vector3 OUTSIDE{0, 0, -10};
// The zone is centred here with sides of 2 m, so it covers x from 9 to 11 and z from 1 to 3.
// OUTSIDE, at z -10, is well clear of it.
const Engine::Vector3 IN_ZONE{10, 0, 2};

/// The door: its spot plays a one-second cutscene, its zone (2 m wide, in front of it) offers the button
/// to the player with the help finger. The HUD is the shipped one, its finger panel given a finger.
class UnitTimelineInteractionPointTriggerTest : public CutsceneTestWorld {
protected:
    void SetUp() override {
        CutsceneTestWorld::SetUp();
        AddClip<MainProject::UnitTimelineAsset>(
            AddTrack("Unit", Engine::TrackKind::Game, MainProject::UNIT_TIMELINE_TRACK), 0, 1);
        Load();
        Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
        hud = Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/ui/UiInGame"), {})
                  .GetComponent<MainProject::UiPart::UiInGame>();
        InGameContext::Current =
            std::make_unique<InGameContext>();  // the level's services, the HUD among them
        // Starts under the finger panel, the parent to which it must return whenever the button
        // goes.
        finger = &Make("Finger", &hud->FingerPanel()->GetObject());
        Read(*hud->FingerPanel(), R"({"fingerObject": 2})");

        Engine::SceneObject& spotObject = Make("DoorSpot");
        spot = &spotObject.AddComponent<UnitTimelineInteractionPoint>();
        Read(*spot, R"({"timeline": 1})");
        Engine::SceneObject& zone = Make("DoorZone");
        zone.GetTransform().SetPosition(IN_ZONE);
        // Off until the collider has its shape and the trigger its fields, so the zone does not go
        // live half set up.
        zone.SetActive(false);
        Engine::BoxCollider& shape = zone.AddComponent<Engine::BoxCollider>();
        shape.IsTrigger = true;
        shape.Size = {2, 2, 2};
        trigger = &zone.AddComponent<UnitTimelineInteractionPointTrigger>();
        // UseOneTime is left out, so the one-time test runs on its default, while the reusable
        // test reads false over it.
        Read(*trigger, R"({"buttonTemplate": "templates/ui/WorldButton", "unitTimelineInteractionPoint": 3,
                           "showHelpFinger": true})");
        zone.SetActive(true);

        // Both units start outside, 3 m apart, so no button is on offer when a test begins.
        player = &Spawn("templates/units/Player", OUTSIDE);
        citizen = &Spawn("templates/units/Citizen", OUTSIDE + Engine::Vector3(3, 0, 0));
        InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
        Step();
    }

    template <class T>
    void Read(T& component, const char* fields) {
        // Numbers in the JSON stand for objects: 1 is the director, 2 the finger, 3 the spot. The
        // finger panel and the spot are read before `spot` is ready or set, hence the null check;
        // their fields do not refer to 3.
        std::map<int, Engine::SceneObject*> ids{
            {1, &director->GetObject()}, {2, finger}, {3, spot != nullptr ? &spot->GetObject() : nullptr}};
        Engine::ReadContext read("test");
        read.SetObjectIds(&ids);
        Engine::ReadFields(component, Engine::Json::parse(fields), read);
        read.RunDeferred();
    }

    // Places the unit directly instead of walking it, then gives the zone three steps to notice
    // that it came or went.
    void MoveTo(UnitObject& unit, Engine::Vector3 at) {
        unit.GetTransform().SetPosition(at);
        Step(3);
    }

    size_t Buttons() const { return hud->UiInteraction()->ActiveButtons().size(); }
    // Null when no button is active, a case that FingerOn() accepts and reports as false.
    Engine::Button* Shown() const {
        return Buttons() > 0 ? hud->UiInteraction()->ActiveButtons().front().Button.Get() : nullptr;
    }
    bool FingerOn(const Engine::Button* button) const {
        return button != nullptr && finger->GetTransform().Parent() == &button->GetTransform();
    }

    MainProject::UiPart::UiInGame* hud = nullptr;
    Engine::SceneObject* finger = nullptr;
    UnitTimelineInteractionPoint* spot = nullptr;
    UnitTimelineInteractionPointTrigger* trigger = nullptr;
    UnitObject* player = nullptr;
    UnitObject* citizen = nullptr;
};

TEST_F(UnitTimelineInteractionPointTriggerTest,
       OnlyThePlayersUnitGetsTheButtonAndLeavingTakesItAndTheFingerBack) {
    // The citizen goes first and leaves again, so the button counted later can be due to the
    // player alone.
    MoveTo(*citizen, IN_ZONE);
    EXPECT_EQ(Buttons(), 0u) << "a citizen walking in gets no button";
    MoveTo(*citizen, OUTSIDE);

    MoveTo(*player, IN_ZONE);
    ASSERT_EQ(Buttons(), 1u);
    EXPECT_EQ(trigger->CurrentUnit(), player);
    EXPECT_TRUE(FingerOn(Shown())) << "the finger points at the button";
    // Kept because Shown() gives null once the player has left, while the check below still needs
    // this button.
    Engine::Button* button = Shown();

    MoveTo(*player, OUTSIDE);
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_EQ(trigger->CurrentUnit(), nullptr);
    EXPECT_FALSE(FingerOn(button)) << "out of the button before the button goes back to the pool";
    EXPECT_EQ(finger->GetTransform().Parent(), &hud->FingerPanel()->GetTransform());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitTimelineInteractionPointTriggerTest, AOneTimeButtonPlaysTheCutsceneOnceAndIsNeverOfferedAgain) {
    MoveTo(*player, IN_ZONE);
    ASSERT_NE(Shown(), nullptr);
    Shown()->Press();
    Step();
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_EQ(finger->GetTransform().Parent(), &hud->FingerPanel()->GetTransform());
    // The trigger holds on to the interaction after it ends, which lets the test ask below whether
    // it completed.
    ASSERT_NE(trigger->CurrentInteraction(), nullptr);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(player->GetTransform().Parent(), &director->GetTransform());
    // The zone's collider is switched off after the press, so coming back later cannot bring the
    // button up again.
    EXPECT_FALSE(trigger->GetObject().GetComponent<Engine::BoxCollider>()->IsEnabled());

    // Half a second longer than the cutscene, so it is over before the next visit.
    Seconds(1.5f);
    EXPECT_TRUE(trigger->CurrentInteraction()->IsCompleted());
    MoveTo(*player, OUTSIDE);
    MoveTo(*player, IN_ZONE);
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_EQ(spot->Uses(), 1);
}

TEST_F(UnitTimelineInteractionPointTriggerTest,
       AReusableButtonComesBackForTheNextVisitOnceTheCutsceneIsOver) {
    // Read over the trigger that is already set up: it changes this one field and keeps the button
    // template, spot and finger setting.
    Read(*trigger, R"({"UseOneTime": false})");
    MoveTo(*player, IN_ZONE);
    Shown()->Press();
    Step();
    EXPECT_TRUE(director->IsPlaying());
    Seconds(1.5f);
    MoveTo(*player, OUTSIDE);
    MoveTo(*player, IN_ZONE);
    ASSERT_EQ(Buttons(), 1u);
    Shown()->Press();
    Step();
    // One use for each press: the second visit's button starts the spot again.
    EXPECT_EQ(spot->Uses(), 2);
}

}  // namespace
}  // namespace Testing
