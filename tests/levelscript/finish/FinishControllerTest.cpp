/*
 * Runs a level's finish from the call that ends the game to the loading of the next level,
 * checking the payment, the delayed board, the reward count and the next button. Each test starts
 * with PlayLevel, which launches the game, waits for a level and then builds a level object whose
 * finish, quest and HUD are wired together in JSON. FinishGame pays any reward at once and starts
 * the wait; stepping frames then brings up the board, which the helpers read by child name. The
 * current context is global state, so it is dropped before the world is torn down or the engine
 * reset.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/launch/LaunchWorld.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"
#include "levelscript/actions/NarrativeStageActionQuestBase.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "levelscript/hud/panels/FinishPanelWithCard.h"
#include "levelscript/quests/BaseQuest.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace Testing {

/// A quest action whose quest the test hands in, started without a stage.
class HeldQuestForFinish : public MainProject::NarrativeStageActionQuestBase {
public:
    // The quest is stored before the stage starts because GenerateQuest just hands back the stored
    // pointer: asked for a quest during the start, it would otherwise return null.
    void Begin(std::shared_ptr<MainProject::BaseQuest> made) {
        next = std::move(made);
        OnStartStage();
    }

    // Visits the base's fields and leaves out the held quest, so level JSON cannot supply one; it
    // arrives through Begin.
    template <class V>
    void VisitFields(V& visit) {
        NarrativeStageActionQuestBase::VisitFields(visit);
    }

protected:
    bool FinishQuestOnEnd() const override { return false; }
    std::shared_ptr<MainProject::BaseQuest> GenerateQuest() override { return next; }

private:
    std::shared_ptr<MainProject::BaseQuest> next;
};
// Registers the class under its name, which lets the level JSON in PlayLevel create it by type.
TOWNHOLD_COMPONENT(HeldQuestForFinish);

namespace {

using GameUI::Panels::FinishPanelWithCard;
using MainProject::CurrencyType;
using MainProject::FinishControllerBase;
using MainProject::InGameContext;

// Turns seconds into the frame counts that Step takes, so a wait of 5 seconds is 300 frames.
constexpr int FRAMES_PER_SECOND = 60;

/// Level A of the launch game with a HUD holding a finish board, and the level's finish of the kind
/// the test writes.
class FinishControllerTest : public LaunchWorld {
protected:
    void SetUp() override {
        LaunchWorld::SetUp();
        // The numbers in the panel's fields are the ids of the children below, so both must change
        // together. The children's names matter as well, since BoardPart finds them by name. The
        // level template is not written here because its finish differs from test to test.
        content.Write("templates/Board", R"({"type": "Template", "root": {"name": "Board", "id": 1,
            "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                {"type": "FinishPanelWithCard", "appearingTime": 0, "textCardTitle": 2, "textCardInfo": 3,
                 "textRewardValue": 4, "nextButton": 5, "rewardIcon": 6}],
            "children": [
                {"name": "Title", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Info", "id": 3, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Reward", "id": 4, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Next", "id": 5, "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                         {"type": "Button"}]},
                {"name": "Icon", "id": 6, "components": [{"type": "RectTransform"}]}]}})");
    }
    void TearDown() override {
        // Current is static and would otherwise carry this level's context over into the next
        // test.
        InGameContext::Current.reset();
        LaunchWorld::TearDown();
    }

    /// Plays into the stored level and builds its finish (JSON of the finish component) and HUD.
    void PlayLevel(const std::string& finish, bool defaultBoard = false) {
        // The quest object has id 2, the number that CardFinish gives as stageActionQuest. The
        // holder gets a default board on request and null otherwise, so most tests can see a board
        // only if their finish names its own template.
        content.Write("templates/Level", R"({"type": "Template", "root": {"name": "Level", "children": [
            {"name": "Finish", "id": 1, "components": [)" +
                                             finish + R"(]},
            {"name": "Quest", "id": 2, "components": [{"type": "HeldQuestForFinish"}]},
            {"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "UiInGame"}],
             "children": [{"name": "Holder", "components": [{"type": "RectTransform"},
                {"type": "FinishPanelHolder", "defaultFinishPanelTemplate": )" +
                                             std::string(defaultBoard ? "\"templates/Board\"" : "null") +
                                             "}]}]}]}}");
        Launch();
        // Waits until the launch has left the Init scene, a level is current and the screen is
        // gone, so that the test level is built into a running game.
        ASSERT_TRUE(StepUntil([] {
            return ::Game::LevelsController->Current() != nullptr && !ScreenVisible() &&
                   Engine::SceneManager::ActiveSceneName() != "Init";
        }));
        Engine::InstantiateParams params;
        // Built inactive so that its components do not wake before the context below exists.
        params.inactive = true;
        const Engine::Template* source = Engine::AssetDatabase::Load<Engine::Template>("templates/Level");
        ASSERT_NE(source, nullptr) << ::testing::PrintToString(Errors());
        level = &Engine::Instantiate(*source, params);
        // The level's context comes first, as the level's initializer makes it before the HUD wakes.
        InGameContext::Current = std::make_unique<InGameContext>();
        level->SetActive(true);
        // The context was created empty a moment ago, so its finish controller can be read only
        // after the activation above has put it there. A failed ASSERT here leaves PlayLevel but
        // not the calling test, which then goes on with the pointers not yet set.
        finishController = InGameContext::Current->FinishController;
        ASSERT_NE(finishController, nullptr);
        holder = level->GetComponentInChildren<MainProject::UiPart::FinishPanelHolder>(true);
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(Board(), nullptr);
        questHolder = level->GetTransform().Find("Quest")->GetObject().GetComponent<HeldQuestForFinish>();
    }

    // Gives null if the holder has no panel or one of another kind. PlayLevel asserts against that
    // once, and the helpers below rely on it and dereference without a check.
    FinishPanelWithCard* Board() const {
        return dynamic_cast<FinishPanelWithCard*>(holder->CurrentFinishPanel());
    }
    // Looks at the board's own active flag, not at whether its parents are active.
    bool BoardShown() const { return Board()->GetObject().IsActiveSelf(); }
    Engine::SceneObject& BoardPart(const char* name) const {
        return Board()->GetTransform().Find(name)->GetObject();
    }
    std::string BoardText(const char* name) const {
        return BoardPart(name).GetComponent<Engine::Text>()->GetText();
    }
    bool NextShown() const { return BoardPart("Next").IsActiveSelf(); }
    static int Money() { return ::Game::CurrencyController->GetCount(CurrencyType::Money); }
    static int Completed() { return ::Game::ProgressController->CurrentLevelIndex(); }

    // Builds the JSON of a finish that brings its own board and pays the given reward:
    // CardFinish(50) yields a RewardValue of 50.
    static std::string CardFinish(int reward) {
        return R"({"type": "FinishControllerEnemyCount", "finishPanelTemplate": "templates/Board",
                   "stageActionQuest": 2, "finishBoardData": {"RewardValue": )" +
               std::to_string(reward) + R"(, "CardTitleText": "card_title_town1"}})";
    }

    // Plain pointers into the level built last. PlayLevel sets them anew, so they must not be used
    // across an engine reset.
    Engine::SceneObject* level = nullptr;
    FinishControllerBase* finishController = nullptr;
    MainProject::UiPart::FinishPanelHolder* holder = nullptr;
    HeldQuestForFinish* questHolder = nullptr;
};

TEST_F(FinishControllerTest, TwoFinishesPayOnceAndTheBoardShowsAfterFiveRealSecondsThoughPaused) {
    PlayLevel(CardFinish(50));
    EXPECT_FALSE(BoardShown()) << "made hidden with the HUD";
    const int money = Money();
    EXPECT_TRUE(finishController->FinishGame());
    EXPECT_FALSE(finishController->FinishGame()) << "the second finish in the same frame";
    EXPECT_EQ(Money(), money + 50);
    EXPECT_TRUE(finishController->IsFinished());

    Engine::Time::SetTimeScale(0);
    // 298 frames pass with the board still hidden, and 3 more make 301, so the board has to appear
    // within a frame or two of the 300 that five seconds take. The time scale of 0 proves that the
    // wait does not run on game time.
    Step(5 * FRAMES_PER_SECOND - 2);
    EXPECT_FALSE(BoardShown());
    EXPECT_EQ(Completed(), 0);
    Step(3);
    ASSERT_TRUE(BoardShown());
    EXPECT_EQ(Completed(), 1) << "the board completes the level the moment it shows";
    EXPECT_EQ(BoardText("Title"), Engine::TavrelKit::getLocalizedString("card_title_town1"));
    EXPECT_EQ(BoardText("Info"), "Bandits:\t 1") << "no quest made: the default count";
    // Ten more seconds take the reward count past its end, to show that neither the count nor the
    // board pays or completes the level a second time.
    Step(10 * FRAMES_PER_SECOND);
    EXPECT_EQ(Money(), money + 50);
    EXPECT_EQ(Completed(), 1);
    EXPECT_TRUE(NextShown()) << "the count runs on real time";
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(FinishControllerTest, TheRewardCountsUpForTwoSecondsAndTheButtonFollowsASecondLater) {
    // A reward of 0 leaves nothing to count up, yet the button must still wait the same three
    // seconds.
    for (const int reward : {0, 90}) {
        SCOPED_TRACE(reward);
        // The second pass needs a fresh launch, and the old context goes before the engine it was
        // made in.
        InGameContext::Current.reset();
        Testing::ResetEngine();
        PlayLevel(CardFinish(reward));
        finishController->FinishGame();
        Step(5 * FRAMES_PER_SECOND + 1);
        ASSERT_TRUE(BoardShown());
        EXPECT_FALSE(NextShown());
        std::vector<int> counts;
        // Stays at -1 if the button does not appear within the 240 frames of the loop, which then
        // fails the last check instead of hanging.
        int buttonFrame = -1;
        for (int frame = 0; frame < 4 * FRAMES_PER_SECOND && buttonFrame < 0; ++frame) {
            // Read before the step, so counts[i] is the text after i frames and counts[60] the
            // text after one second.
            counts.push_back(std::stoi(BoardText("Reward")));
            Step();
            if (NextShown()) {
                buttonFrame = frame;
            }
        }
        EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
        // The last reading was taken just before the frame that showed the button, so the full
        // reward must already be on the board by then.
        EXPECT_EQ(counts.back(), reward);
        // For 90 the count gains 45 a second, so a reading from 43 to 47 passes; the slack covers
        // rounding and the frame on which the board came up.
        EXPECT_NEAR(counts[FRAMES_PER_SECOND], reward / 2, 2) << "half the reward after one second";
        // Two seconds of counting and one of waiting make 180 frames.
        EXPECT_NEAR(buttonFrame, 3 * FRAMES_PER_SECOND, 2);
    }
}

TEST_F(FinishControllerTest, TheNextButtonPressedTwiceLoadsOneLevel) {
    PlayLevel(CardFinish(10));
    finishController->FinishGame();
    // The board comes after 5 seconds and the button 3 seconds later, so 9 leave one to spare.
    Step(9 * FRAMES_PER_SECOND);
    ASSERT_TRUE(NextShown());
    // Subscribed after the first level has loaded, so the count covers just the loads that the
    // button causes.
    int loads = 0;
    ::Game::LevelsController->OnBeforeSceneLoad.Subscribe(&loads,
                                                          [&](const MainProject::LevelInfo*) { ++loads; });
    Engine::Button& next = *BoardPart("Next").GetComponent<Engine::Button>();
    // Both presses come before any frame is stepped, so the second arrives while the first load is
    // still under way.
    next.Press();
    next.Press();
    EXPECT_TRUE(Board()->NextLevelStarted());
    ASSERT_TRUE(StepUntilScene("SceneB"));
    EXPECT_EQ(loads, 1);
    EXPECT_THAT(CallsStartingWith("showRateAppPopup"), ::testing::IsEmpty())
        << "no rate prompt after the first level";
}

TEST_F(FinishControllerTest, TheCardReadsTheQuestWhenTheBoardShows) {
    PlayLevel(CardFinish(0));
    auto quest = std::make_shared<MainProject::BaseQuest>();
    quest->SetQuestDestinationValue(6);
    quest->SetQuestCurrentValue(2);
    questHolder->Begin(quest);
    finishController->FinishGame();
    // Changed during the five-second wait: a card that took its value at the finish would show 2
    // instead of 5.
    quest->SetQuestCurrentValue(5);
    Step(5 * FRAMES_PER_SECOND + 1);
    EXPECT_EQ(BoardText("Info"), "Bandits:\t 5");
}

TEST_F(FinishControllerTest, ABoardWithoutDataOnlyOffersTheNextButton) {
    // This finish names no board and carries no board data, so the holder's default is needed, and
    // the wait is cut to one second.
    PlayLevel(R"({"type": "FinishControllerBase", "finishBoardDelay": 1})", true);
    const int money = Money();
    finishController->FinishGame();
    Step(FRAMES_PER_SECOND + 1);
    ASSERT_TRUE(BoardShown()) << "the HUD's default board";
    // With no reward to count, the button is there by frame 61 instead of three seconds after the
    // board.
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(Money(), money) << "the bare finish pays nothing";
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Show Finishboard Without Data!"));
}

}  // namespace
}  // namespace Testing
