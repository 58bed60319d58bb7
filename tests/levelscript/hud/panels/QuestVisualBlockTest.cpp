/*
 * Drives a quest's progress block through its states (Showing, InProgress, HideAndComplete, Non)
 * on a small hand-written panel. A quest goes in through the context's QuestsController, and the
 * tests read the block back from its child texts, its fill image and the triggers left on its
 * animator. The template has no clips to report their own end, so the tests call InvokeOnShowed
 * and InvokeOnFinish at the points where a clip would. Time moves through Step, at 60 frames a
 * second, which is what the animated fill runs on.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "levelscript/hud/panels/QuestVisualBlock.h"
#include "levelscript/hud/panels/QuestsPanel.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"

namespace {

using MainProject::BaseQuest;
using MainProject::InGameContext;
using MainProject::UiPart::QuestVisualBlock;
using State = QuestVisualBlock::QuestVisualBlockState;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// A quest panel holding a block whose animator keeps every trigger it is given (no transitions take
/// them), so a test reads which clip the block asked for.
class QuestVisualBlockTest : public Testing::UiWorld {
protected:
    // The content has to be written before it is loaded, and the context and canvas have to exist
    // before the panel is instantiated. The closing Step gives the new objects one frame, so each
    // test begins with a settled panel that has no quest.
    void SetUp() override {
        UiWorld::SetUp();
        content.Write("anim/Block", R"({"type": "AnimatorController", "parameters": [
            {"name": "Show", "kind": "Trigger"}, {"name": "ShowSlider", "kind": "Trigger"},
            {"name": "Hide", "kind": "Trigger"}, {"name": "HideSlider", "kind": "Trigger"},
            {"name": "Money", "kind": "Trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
        // The numbers in the component fields are the ids of objects in this same template: the
        // block's progressText 3 is the child Progress, fillLine 4 is Fill. The replaceMechanism
        // value "3" is not an id but a text, the one that the description test expects in place of
        // each mark.
        content.Write("templates/Quests", R"({"type": "Template", "root": {"name": "Quests", "id": 1,
            "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                           {"type": "QuestsPanel", "appearingTime": 0, "activeBlock": 2}],
            "children": [{"name": "Block", "id": 2,
                "components": [{"type": "RectTransform"}, {"type": "Animator", "Controller": "anim/Block"},
                               {"type": "QuestVisualBlock", "selfAnimator": 2, "progressText": 3, "fillLine": 4,
                                "questDescription": 5, "replaceMechanism": "3"}],
                "children": [
                    {"name": "Progress", "id": 3, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                    {"name": "Fill", "id": 4, "components": [{"type": "RectTransform"},
                        {"type": "Image", "FillMethod": 0}]},
                    {"name": "Description", "id": 5, "components": [
                        {"type": "RectTransform"}, {"type": "Text"}]}]}]}})");
        InGameContext::Current = std::make_unique<InGameContext>();
        Engine::InstantiateParams params;
        params.parent = &canvas->GetTransform();
        panel =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Quests"), params)
                .GetComponent<MainProject::UiPart::QuestsPanel>();
        ASSERT_NE(panel, nullptr);
        block = panel->GetComponentInChildren<QuestVisualBlock>(true);
        ASSERT_NE(block, nullptr);
        Step();
    }
    // Undoes the set-up in reverse: the context goes first, the base world after it.
    void TearDown() override {
        InGameContext::Current.reset();
        UiWorld::TearDown();
    }

    // Builds a quest completely before anyone follows it, so the block's first drawing sees the
    // final goal, count and description. The default description holds no # and is therefore shown
    // unchanged.
    std::shared_ptr<BaseQuest> Quest(int current, int destination, const std::string& description = "Go") {
        auto quest = std::make_shared<BaseQuest>();
        quest->SetQuestDestinationValue(destination);
        quest->SetQuestCurrentValue(current);
        quest->SetVisualData({"Quest", description});
        return quest;
    }
    // A null quest is a legal argument here and means that no quest is active.
    void Activate(std::shared_ptr<BaseQuest> quest) {
        InGameContext::Current->QuestsController->SetActiveQuest(std::move(quest));
    }
    // The result of Find is dereferenced at once, so the name must be that of a child in the
    // template above: Progress, Fill or Description.
    Engine::SceneObject& Part(const char* name) const {
        return block->GetObject().GetTransform().Find(name)->GetObject();
    }
    std::string ProgressText() const { return Part("Progress").GetComponent<Engine::Text>()->GetText(); }
    float Fill() const { return Part("Fill").GetComponent<Engine::Image>()->FillAmount(); }
    const std::string& Description() const {
        return Part("Description").GetComponent<Engine::Text>()->GetText();
    }
    Engine::Vector2 DescriptionPosition() const {
        return Part("Description").GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }
    // Lists the triggers in the fixed order of this loop, not in the order they were set. A result
    // of Show, Hide therefore says that both were asked for, not which came first.
    std::vector<std::string> Triggers() const {
        std::vector<std::string> set;
        for (const char* name : {"Show", "ShowSlider", "Hide", "HideSlider", "Money"}) {
            if (block->GetComponent<Engine::Animator>()->GetBool(name)) {
                set.push_back(name);
            }
        }
        return set;
    }

    Testing::ContentFolder content;
    // Both pointers are borrowed from the scene; the instantiated template owns the objects.
    MainProject::UiPart::QuestsPanel* panel = nullptr;
    QuestVisualBlock* block = nullptr;
};

// A goal of one step takes the plain Show and Hide clips, not the slider pair, and puts the
// description at y -48 instead of -22.
TEST_F(QuestVisualBlockTest, AOneStepQuestRunsItsFillUpInHalfASecondThenHides) {
    EXPECT_FALSE(panel->GetObject().IsActiveSelf()) << "no quest yet";
    auto quest = Quest(0, 1);
    Activate(quest);
    ASSERT_TRUE(panel->GetObject().IsActiveSelf());
    EXPECT_THAT(Triggers(), ElementsAre("Show"));
    EXPECT_TRUE(Testing::NearXY(DescriptionPosition(), {0, -48}))
        << "one step: the description in the middle";
    EXPECT_EQ(ProgressText(), "0/1");
    EXPECT_EQ(block->CurrentState(), State::Showing);
    // Stands in for the end of the show clip; without this call the block would remain in Showing.
    block->InvokeOnShowed();
    EXPECT_EQ(block->CurrentState(), State::InProgress);

    quest->SetQuestCurrentValue(1);
    // 15 frames are 0.25 s, half of the 0.5 s run, so the fill is 0.5. The tolerance of 0.02 is
    // less than the 1/30 that one frame adds. The text still reads 0/1 because a count changes
    // when its step is complete, not on the way.
    Step(15);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f) << "half way after a quarter second";
    EXPECT_EQ(ProgressText(), "0/1");
    EXPECT_EQ(block->CurrentState(), State::InProgress);
    // Makes 31 frames in all, one more than the 30 of the run, so rounding in the summed frame
    // times cannot leave the fill just short of 1.
    Step(16);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(ProgressText(), "1/1");
    // Show is still listed because nothing in this animator consumes a trigger; the news is Hide.
    EXPECT_THAT(Triggers(), ElementsAre("Show", "Hide"));
    EXPECT_EQ(block->CurrentState(), State::HideAndComplete);
    block->InvokeOnFinish();
    EXPECT_EQ(block->CurrentState(), State::Non);
}

// A goal above one uses the slider clips. The count starts at 1 of 5, a fill of 0.2, and jumps to
// 4 of 5, a fill of 0.8.
TEST_F(QuestVisualBlockTest, AJumpOfAKillQuestCountsThroughEveryStepWithoutFinishing) {
    auto quest = Quest(1, 5);
    Activate(quest);
    EXPECT_THAT(Triggers(), ElementsAre("ShowSlider"));
    EXPECT_TRUE(Testing::NearXY(DescriptionPosition(), {0, -22})) << "with a count: the description on top";
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    quest->SetQuestCurrentValue(4);
    // Read after the jump but before any frame has passed, so the first entry is the old count,
    // 1/5.
    std::vector<std::string> texts{ProgressText()};
    // Samples the text after every frame and records it when it differs from the last one, so a
    // count that was skipped would be absent from the list. At index 30, 31 frames have run, just
    // past the half second; the remaining frames show that nothing more follows.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        if (texts.back() != ProgressText()) {
            texts.push_back(ProgressText());
        }
        if (frame == 30) {
            EXPECT_FLOAT_EQ(Fill(), 0.8f) << "the whole run takes half a second";
        }
    }
    EXPECT_THAT(texts, ElementsAre("1/5", "2/5", "3/5", "4/5"));
    EXPECT_THAT(Triggers(), ElementsAre("ShowSlider")) << "4 of 5 is not done";

    // The goal drops from 5 to 4 while the count is 4, so the quest is complete without its count
    // changing. One frame is enough for the text, as there is no step left to run through.
    quest->SetQuestDestinationValue(4);
    Step();
    EXPECT_EQ(ProgressText(), "4/4") << "a lowered goal is drawn at once and finishes";
    EXPECT_THAT(Triggers(), ElementsAre("ShowSlider", "HideSlider"));
}

// The mark is # and its replacement is the template's replaceMechanism, "3". The quests here have
// a goal of 2, so a 3 in the text cannot have come from the goal. Two marks, no mark and an empty
// description are covered too.
TEST_F(QuestVisualBlockTest, EveryMarkInTheDescriptionBecomesTheMechanismText) {
    struct Case {
        const char* description;
        const char* shown;
    };
    for (const Case& c : {Case{"Stop # bandits", "Stop 3 bandits"}, Case{"No mark here", "No mark here"},
                          Case{"# and #", "3 and 3"}, Case{"", ""}}) {
        // Each pass replaces the active quest on the same block, so the description must be
        // redrawn for every new quest.
        Activate(Quest(0, 2, c.description));
        EXPECT_EQ(Description(), c.shown) << c.description;
    }
}

// In both cases current equals destination from the start. For 0 of 0 the fill must be a full 1.0,
// although dividing the two would give no usable number.
TEST_F(QuestVisualBlockTest, QuestsCompleteWhenShownFinishAtTheShowOrAtOnceWithNothingToCount) {
    struct Case {
        const char* name;
        int current, destination;
        std::string text;
        float fill;
    };
    for (const Case& c :
         {Case{"done at birth", 1, 1, "1/1", 1.0f}, Case{"a kill quest over nobody", 0, 0, "0/0", 1.0f}}) {
        SCOPED_TRACE(c.name);
        Activate(Quest(c.current, c.destination));
        EXPECT_EQ(ProgressText(), c.text);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        // With nothing left to count, the end of the show leads straight to HideAndComplete; in
        // the one-step test the same call led to InProgress.
        block->InvokeOnShowed();
        EXPECT_EQ(block->CurrentState(), State::HideAndComplete);
        // Asks for Hide among others, since Show is set as well and the animator carries its
        // triggers from one pass to the next.
        EXPECT_THAT(Triggers(), ::testing::Contains("Hide"));
        Step();
    }
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Clearing the quest switches off the block's object but not the panel around it, and the next
// quest switches the block on again.
TEST_F(QuestVisualBlockTest, NoQuestSwitchesTheBlockOffAndTheOldQuestIsNoLongerFollowed) {
    // The test keeps its own reference, so the former quest is still alive to be changed after the
    // block has moved on.
    auto old = Quest(0, 3);
    Activate(old);
    Activate(nullptr);
    EXPECT_FALSE(block->GetObject().IsActiveSelf());
    EXPECT_TRUE(panel->GetObject().IsActiveSelf()) << "the panel itself stays as it was";

    auto next = Quest(0, 2);
    Activate(next);
    EXPECT_TRUE(block->GetObject().IsActiveSelf());
    EXPECT_FALSE(old->OnChangeCurrentValue.HasSubscribers()) << "the block left the former quest";
    old->SetQuestCurrentValue(1);
    // 40 frames are more than the 30 of a full run, so a block still following the former quest
    // would have had time to draw its count of 1.
    Step(40);
    EXPECT_EQ(ProgressText(), "0/2");
}

}  // namespace
