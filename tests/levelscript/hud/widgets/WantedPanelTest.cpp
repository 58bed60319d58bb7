#include <gtest/gtest.h>

#include <memory>

#include "frame/context/InGameContext.h"
#include "levelscript/hud/widgets/WantedPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/CanvasGroup.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "ui/UiTestSupport.h"
#include "units/control/UserUnitController.h"
#include "units/wanted/WantedObjectsController.h"

namespace {

using MainProject::InGameContext;
using MainProject::UiPart::WantedPanel;

/// A level with the player's unit and a citizen, no police at all, and a warning that blinks between
/// 1 and 0.2 every 0.4 s.
class WantedPanelTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        content.Write("templates/Wanted", R"({"type": "Template", "root": {"name": "Wanted", "id": 1,
            "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                           {"type": "WantedPanel", "selfCanvas": 1, "appearingTime": 0,
                            "blinkCurve": {"keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0.2},
                                                    {"time": 0.4, "value": 1}]}}]}})");
        InGameContext::Current = std::make_unique<InGameContext>();
        player = &Make("Player").AddComponent<Testing::FakeUnit>();
        citizen = &Make("Citizen").AddComponent<Testing::FakeUnit>();
        InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
        Engine::InstantiateParams params;
        params.parent = &canvas->GetTransform();
        panel =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Wanted"), params)
                .GetComponent<WantedPanel>();
        ASSERT_NE(panel, nullptr);
        Step();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        UiWorld::TearDown();
    }

    MainProject::WantedObjectsController& Wanted() {
        return *InGameContext::Current->WantedObjectsController;
    }
    bool Shown() const { return panel->GetObject().IsActiveSelf(); }
    float Alpha() const { return panel->GetComponent<Engine::CanvasGroup>()->Alpha(); }

    Testing::ContentFolder content;
    Testing::FakeUnit* player = nullptr;
    Testing::FakeUnit* citizen = nullptr;
    WantedPanel* panel = nullptr;
};

TEST_F(WantedPanelTest, OnlyThePlayersEntryWarnsAndTheWarningBlinksWhileThePoliceLostSight) {
    EXPECT_FALSE(Shown()) << "hidden from the start";
    Wanted().RegisterWanted(citizen->CurrentUnitProxy());
    Step();
    EXPECT_FALSE(Shown()) << "a citizen's entry is not the player's business";

    Wanted().RegisterWanted(player->CurrentUnitProxy());
    ASSERT_TRUE(Shown());
    ASSERT_NE(panel->ActiveWanted(), nullptr);
    EXPECT_EQ(panel->ActiveWanted()->Name, "Player");
    Step(2);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "just listed: seen, fully opaque";

    // Checks every 0.2 s add to the unseen time; past 0.1 s the warning follows the curve.
    Step(30);
    EXPECT_GT(panel->ActiveWanted()->UnseenTime, WantedPanel::BLINK_AFTER_UNSEEN)
        << "the entry is followed by its handle, not a stale copy";
    EXPECT_FLOAT_EQ(Alpha(), panel->BlinkAlpha(Engine::Time::GameTime()));

    // Past the end of its curve the blink starts over instead of holding still.
    EXPECT_FLOAT_EQ(panel->BlinkAlpha(0.1f), panel->BlinkAlpha(0.5f));
    EXPECT_NEAR(panel->BlinkAlpha(0.2f), panel->BlinkAlpha(10.2f), 1e-4f);
    EXPECT_LT(panel->BlinkAlpha(10.2f), 0.5f);

    // Two seconds unseen and the player is off the list: the warning goes, the last entry stays known.
    Step(150);
    EXPECT_TRUE(Wanted().WantedObjects().empty());
    EXPECT_FALSE(Shown());
    ASSERT_NE(panel->ActiveWanted(), nullptr);
    EXPECT_EQ(panel->ActiveWanted()->Name, "Player");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
