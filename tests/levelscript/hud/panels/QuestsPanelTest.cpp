/*
 * Checks the HUD template that the game itself uses, not one written for the test. A quest goes in
 * through the context's QuestsController, and the block must reach InProgress and later Non
 * through calls made by its own clips while frames pass. No test here calls the block's clip
 * callbacks by hand, so a clip that lost its callback shows up as a state that never changes. The
 * finish board carried by the HUD's holder is checked as well.
 */
#include <gmock/gmock.h>

#include <memory>

#include "frame/context/InGameContext.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "levelscript/hud/panels/FinishPanelWithCard.h"
#include "levelscript/hud/panels/QuestVisualBlock.h"
#include "levelscript/hud/panels/QuestsPanel.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/ui/graphics/Text.h"
#include "ui/UiTestSupport.h"

namespace {

using MainProject::BaseQuest;
using MainProject::InGameContext;
using MainProject::UiPart::QuestVisualBlock;
using State = QuestVisualBlock::QuestVisualBlockState;

/// The game's own HUD in a level: its quest block's clips must call the block back, and its holder
/// must carry a board for levels whose finish brings none.
class ShippedQuestsPanelTest : public Testing::UiWorld {
protected:
    // The main camera and the context are in place before the HUD is instantiated. The template is
    // tested for null before use, so missing content ends in a failed assertion and not in a
    // crash.
    void SetUp() override {
        UiWorld::SetUp();
        Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
        InGameContext::Current = std::make_unique<InGameContext>();
        const Engine::Template* source =
            Engine::AssetDatabase::Load<Engine::Template>("templates/ui/UiInGame");
        ASSERT_NE(source, nullptr);
        hud = Engine::Instantiate(*source).GetComponent<MainProject::UiPart::UiInGame>();
        ASSERT_NE(hud, nullptr);
        block = hud->QuestsPanel()->GetComponentInChildren<QuestVisualBlock>(true);
        ASSERT_NE(block, nullptr);
        Step();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        UiWorld::TearDown();
    }
    // The path follows the object names inside the shipped template, so renaming Content or Slider
    // there breaks this lookup.
    Engine::SceneObject& Slider() const { return block->GetTransform().Find("Content/Slider")->GetObject(); }

    MainProject::UiPart::UiInGame* hud = nullptr;
    QuestVisualBlock* block = nullptr;
};

// Both cases run on the same HUD, so the second quest also proves that the block can start again
// after reaching Non. The slider is expected for a goal of three and not for a goal of one.
TEST_F(ShippedQuestsPanelTest, TheBlockShowsCountsAndHidesThroughItsOwnClips) {
    struct Case {
        const char* name;
        int destination;
        bool slider;
    };
    for (const Case& c : {Case{"a count of three", 3, true}, Case{"one step", 1, false}}) {
        SCOPED_TRACE(c.name);
        auto quest = std::make_shared<BaseQuest>();
        quest->SetQuestDestinationValue(c.destination);
        quest->SetVisualData({"Quest", "Stop the bandits"});
        InGameContext::Current->QuestsController->SetActiveQuest(quest);
        ASSERT_TRUE(hud->QuestsPanel()->GetObject().IsActiveInHierarchy());
        EXPECT_EQ(block->CurrentState(), State::Showing);
        // Half a second at 60 frames a second, in which the show clip must reach its end.
        Step(30);
        EXPECT_EQ(block->CurrentState(), State::InProgress) << "the show clip's end calls the block";
        EXPECT_EQ(Slider().IsActiveSelf(), c.slider);

        quest->FinishImmideatelly();
        // After these 40 frames the hide must have begun but not ended, and the next 30 must see
        // its end. The counts depend on the length of the shipped hide clip; a much shorter or
        // longer one needs other numbers.
        Step(40);
        EXPECT_EQ(block->CurrentState(), State::HideAndComplete);
        Step(30);
        EXPECT_EQ(block->CurrentState(), State::Non) << "the hide clip's end calls the block";
    }
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// The cast gives null both for an empty holder and for a board of another type, so the one
// assertion covers both. The board must be present from the start but inactive.
TEST_F(ShippedQuestsPanelTest, TheHolderCarriesAHiddenCardBoard) {
    const auto* board =
        dynamic_cast<GameUI::Panels::FinishPanelWithCard*>(hud->FinishPanelHolder()->CurrentFinishPanel());
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->GetObject().IsActiveSelf());
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
