/*
 * Takes a chat level through the launch path: stored progress picks the scene, the controller
 * plays its dialogue in the panel, and the end of the dialogue leads on to the next level. The
 * content is written as JSON in SetUp, and the test then steps frames until the scene, the
 * dialogue and the progress reach each expected state.
 */
#include <gtest/gtest.h>

#include "frame/Game.h"
#include "frame/levels/ProgressController.h"
#include "levelscript/chat/ChatSceneController.h"
#include "levelscript/dialogue/UiChatPanel.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "tests/frame/launch/LaunchWorld.h"

namespace Testing {
namespace {

using MainProject::ChatPart::ChatSceneController;
using MainProject::ChatPart::UiChatPanel;

/// Levels A, B, C where A is a chat: one caller message, then the end. The panel carries a dialogue of
/// its own with `autoStart`, which the level's controller replaces as it starts later.
class ChatLevel : public LaunchWorld {
protected:
    void SetUp() override {
        LaunchWorld::SetUp();
        // The links run entry, a, b and stop there, so the dialogue ends after b. Only b has text,
        // which leaves one message in the chat.
        content.Write("chat/Level", R"({"type": "DialogueConfig",
            "NodeLinks": [{"BaseNodeGuid": "entry", "TargetNodeGuid": "a"}, {"BaseNodeGuid": "a", "TargetNodeGuid": "b"}],
            "DialogueNodeDatas": [{"Guid": "entry"}, {"Guid": "a"}, {"Guid": "b", "DialogueText": "See you", "Delay": 0.5}]})");
        content.Write("chat/Panel", R"({"type": "DialogueConfig",
            "NodeLinks": [{"BaseNodeGuid": "entry", "TargetNodeGuid": "a"}, {"BaseNodeGuid": "a", "TargetNodeGuid": "b"}],
            "DialogueNodeDatas": [{"Guid": "entry"}, {"Guid": "a"}, {"Guid": "b", "DialogueText": "Panel's own", "Delay": 9}]})");
        content.Write("templates/Bubble", R"({"type": "Template", "root": {"name": "Bubble",
            "components": [{"type": "RectTransform"}, {"type": "UiChatMessage"}]}})");
        content.Write("scenes/SceneA", R"({"type": "SceneFile", "objects": [
            {"name": "Chat", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasGroup"},
              {"type": "UiChatPanel", "autoStart": true, "currentDialogueConfig": "chat/Panel",
               "userMessageTemplate": "templates/Bubble", "callerMessageTemplate": "templates/Bubble"}]},
            {"name": "Controller", "components": [{"type": "ChatSceneController", "dialogue": "chat/Level"}]}]})");
    }
};

TEST_F(ChatLevel, TheEndOfTheDialogueCompletesTheLevelASecondLaterWithoutTheRatePrompt) {
    // With three levels, index 3 wraps round to A (3 mod 3 = 0); completing it moves the index to
    // 4, which is B.
    StoreCompletedLevels(3);  // A again, late enough in the game for a board to offer the prompt
    Launch();
    ASSERT_TRUE(StepUntilScene("SceneA"));
    ASSERT_TRUE(StepUntil([] {
        const auto* panel = Engine::Find::FirstObjectOfType<UiChatPanel>();
        return panel != nullptr && panel->Ended();
    }));
    const auto* panel = Engine::Find::FirstObjectOfType<UiChatPanel>();
    ASSERT_EQ(panel->ActiveMessages().size(), 1u) << "the level's dialogue replaced the panel's own";
    EXPECT_TRUE(Engine::Find::FirstObjectOfType<ChatSceneController>()->IsEnding());
    const double ended = Engine::Time::GameTimeExact();

    ASSERT_TRUE(StepUntil([] { return Game::ProgressController->CurrentLevelIndex() == 4; }));
    // The end and the index change are both seen only at whole frames, so the one second wait is
    // allowed 1.5 frames, 0.025 s, of error.
    EXPECT_NEAR(Engine::Time::GameTimeExact() - ended, 1.0, 1.5 / 60);
    ASSERT_TRUE(StepUntilScene("SceneB"));
    // Read only after SceneB is up, so a prompt at any point between the end of the chat and the
    // next level is caught.
    EXPECT_TRUE(CallsStartingWith("showRateAppPopup").empty());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace Testing
