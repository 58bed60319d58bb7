/*
 * Checks how quests keep a current value against a destination value and announce changes, how a
 * controller swaps the active quest, and how display texts fall back to a configuration. A setter
 * raises its own change event first and then, if the quest has just become complete, OnCompleted.
 * Handlers run inside the setter and may set values again, so completion is decided after they
 * return. The controller builds on this: it finishes an open quest before it announces the new
 * one.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/QuestVisualConfig.h"
#include "levelscript/quests/QuestVisualInfo.h"
#include "levelscript/quests/QuestsController.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"

namespace {

using MainProject::BaseQuest;
using ::testing::ElementsAreArray;

/// Records a quest's events as "current 2/5", "destination 2/5", "completed 5/5".
struct QuestEvents {
    // Subscribing with this as the key and capturing it means the recorder has to stay alive while
    // the quest can still raise events.
    explicit QuestEvents(BaseQuest& quest) {
        quest.OnChangeCurrentValue.Subscribe(this, [this](BaseQuest& q) { Add("current", q); });
        quest.OnChangeDestination.Subscribe(this, [this](BaseQuest& q) { Add("destination", q); });
        quest.OnCompleted.Subscribe(this, [this](BaseQuest& q) { Add("completed", q); });
    }
    void Add(const char* what, const BaseQuest& q) {
        log.push_back(std::string(what) + " " + std::to_string(q.QuestCurrentValue()) + "/" +
                      std::to_string(q.QuestDestinationValue()));
    }
    std::vector<std::string> log;
};

// A quest is complete while its value is at least the goal. OnCompleted marks the step from open
// to complete: with goal 2, going to 5 raises it and going on to 6 does not, while lowering the
// value or raising the goal can open the quest so that it may be raised again.
TEST(BaseQuest, CompletedIsRaisedOnlyByTheChangeThatCompletesAnOpenQuest) {
    struct Step {
        bool destination;  // which value is set
        int value;
    };
    struct Case {
        const char* name;
        int destination;  // set before recording
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"counted up to the goal",
         3,
         {{false, 2}, {false, 3}},
         {"current 2/3", "current 3/3", "completed 3/3"}},
        {"past the goal, then further",
         2,
         {{false, 5}, {false, 6}},
         {"current 5/2", "completed 5/2", "current 6/2"}},
        {"goal lowered onto the value",
         4,
         {{false, 2}, {true, 2}},
         {"current 2/4", "destination 2/2", "completed 2/2"}},
        {"reopened by a higher goal and done again",
         2,
         {{false, 2}, {true, 3}, {false, 3}},
         {"current 2/2", "completed 2/2", "destination 2/3", "current 3/3", "completed 3/3"}},
        {"reopened by a lower value",
         1,
         {{false, 1}, {false, 0}, {false, 1}},
         {"current 1/1", "completed 1/1", "current 0/1", "current 1/1", "completed 1/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseQuest quest;
        // Setting the goal before the recorder subscribes keeps this first change out of the log.
        quest.SetQuestDestinationValue(c.destination);
        QuestEvents events(quest);
        for (const Step& step : c.steps) {
            if (step.destination) {
                quest.SetQuestDestinationValue(step.value);
            } else {
                quest.SetQuestCurrentValue(step.value);
            }
        }
        EXPECT_THAT(events.log, ElementsAreArray(c.events));
    }
}

TEST(BaseQuest, AChangeHandlerThatMovesTheValueAgainIsJudgedOnWhatStands) {
    BaseQuest quest;
    quest.SetQuestDestinationValue(3);
    quest.SetActive(true);
    // A handler that pulls the value back below the goal: no completion, the quest stays active.
    quest.OnChangeCurrentValue.Subscribe(&quest, [](BaseQuest& q) {
        // Setting 1 raises this event again from within; the test for 3 fails on that inner call
        // and ends the recursion.
        if (q.QuestCurrentValue() == 3) {
            q.SetQuestCurrentValue(1);
        }
    });
    int completions = 0;
    quest.OnCompleted.Subscribe(&completions, [&](BaseQuest&) { ++completions; });
    // The setter stores 3, the handler brings it down to 1, and the check afterwards sees 1 of 3,
    // so the quest stays open.
    quest.SetQuestCurrentValue(3);
    EXPECT_EQ(quest.QuestCurrentValue(), 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(quest.IsActive());

    quest.FinishImmideatelly();
    EXPECT_EQ(quest.QuestCurrentValue(), 1) << "the same handler pulls it back again";
    quest.OnChangeCurrentValue.Clear();
    quest.FinishImmideatelly();
    EXPECT_TRUE(quest.IsCompleted());
    EXPECT_FALSE(quest.IsActive()) << "completion clears the active flag";
    EXPECT_EQ(completions, 1);
    quest.FinishImmideatelly();
    EXPECT_EQ(completions, 1) << "a complete quest is left alone";
}

// Replacing the quest at 2 of 5 first moves it to 5 of 5 and raises its completion; listeners of
// the controller hear of the new quest afterwards. At that point ActiveQuest() already gives the
// new state, which is how the last entry can tell that there is none.
TEST(QuestsController, ANewQuestCompletesTheOpenOneBeforeTheChangeIsAnnounced) {
    MainProject::QuestsController controller;
    std::vector<std::string> log;
    auto old = std::make_shared<BaseQuest>();
    old->SetQuestDestinationValue(5);
    old->SetQuestCurrentValue(2);
    old->OnCompleted.Subscribe(&log, [&](BaseQuest& q) {
        log.push_back("old completed " + std::to_string(q.QuestCurrentValue()) + "/5");
    });
    controller.OnActiveQuestChanged.Subscribe(
        &log, [&] { log.push_back(controller.ActiveQuest() == nullptr ? "changed to none" : "changed"); });
    controller.SetActiveQuest(old);
    auto next = std::make_shared<BaseQuest>();
    controller.SetActiveQuest(next);
    EXPECT_EQ(controller.ActiveQuest(), next.get());
    next->SetQuestCurrentValue(1);
    controller.SetActiveQuest(nullptr);
    EXPECT_THAT(log, ElementsAreArray({"changed", "old completed 5/5", "changed", "changed to none"}))
        << "a quest already complete is not touched";
}

TEST(QuestVisualInfo, TheConfigFillsOnlyWhatTheActionLeftEmpty) {
    MainProject::QuestVisualConfig config;
    Engine::ReadContext read("test");
    Engine::ReadFields(config, Engine::Json::parse(R"({"defaultQuestVisualData":
        {"QuestName": "Bandits", "QuestDescription": "Stop them"}})"),
                       read);
    struct Case {
        bool withConfig;
        const char* name;
        const char* description;
        const char* shownName;
        const char* shownDescription;
    };
    // Name and description fall back separately: an own name with no description gives "Own" with
    // "Stop them". Without a config the empty fields stay empty.
    for (const Case& c :
         {Case{true, "", "", "Bandits", "Stop them"}, Case{true, "Own", "", "Own", "Stop them"},
          Case{true, "", "Mine", "Bandits", "Mine"}, Case{false, "", "", "", ""}}) {
        MainProject::QuestVisualInfo info;
        info.config = c.withConfig ? &config : nullptr;
        info.customData = {c.name, c.description};
        const MainProject::QuestVisualData shown = info.GetVisualData();
        EXPECT_EQ(shown.QuestName, c.shownName);
        EXPECT_EQ(shown.QuestDescription, c.shownDescription);
    }
}

}  // namespace
