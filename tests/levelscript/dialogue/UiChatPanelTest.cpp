/*
 * Drives a chat panel through small dialogues written by the tests. A dialogue is a graph: nodes
 * are lines of the caller or replies of the player, and links between guids say what may follow.
 * Several links to caller nodes mean a random pick, several to player nodes a choice of buttons.
 * The fixture writes templates and dialogues as content files, loads them through the asset
 * database, starts a dialogue and steps frames, then reads back the bubbles, the buttons and the
 * typed text. Its counters tell when and how often a dialogue ended.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "levelscript/dialogue/DialogueConfig.h"
#include "levelscript/dialogue/UIChatInputField.h"
#include "levelscript/dialogue/UiChatChoice.h"
#include "levelscript/dialogue/UiChatMessage.h"
#include "levelscript/dialogue/UiChatPanel.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/controls/InputField.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"

namespace {

using MainProject::ChatPart::DialogueConfig;
using MainProject::ChatPart::UiChatChoice;
using MainProject::ChatPart::UIChatInputField;
using MainProject::ChatPart::UiChatPanel;

/// One node of a test dialogue: who speaks, after how long, and what.
struct Node {
    // The defaults let a test write just a guid in braces, which gives a caller node without delay
    // or text.
    Node(std::string guid, bool player = false, float delay = 0, std::string text = "")
        : guid(std::move(guid)), player(player), delay(delay), text(std::move(text)) {}
    std::string guid;
    bool player = false;
    float delay = 0;
    std::string text;
};
// An edge of the graph by guid. The target need not exist, which the test for missing nodes uses.
struct Link {
    std::string from;
    std::string to;
};

// Strings go into the JSON as they are, without escaping, so guids and texts must hold no quotes
// or backslashes. Nodes keep their order, and the dialogues here list the entry first.
std::string DialogueJson(const std::vector<Node>& nodes, const std::vector<Link>& links) {
    std::string json = R"({"type": "DialogueConfig", "NodeLinks": [)";
    for (size_t i = 0; i < links.size(); ++i) {
        json += (i ? ", " : "") + std::string(R"({"BaseNodeGuid": ")") + links[i].from +
                R"(", "TargetNodeGuid": ")" + links[i].to + R"("})";
    }
    json += R"(], "DialogueNodeDatas": [)";
    for (size_t i = 0; i < nodes.size(); ++i) {
        // NodeType is 1 for the player and 0 for the caller. The delay prints with six decimals,
        // such as 2.000000, which JSON accepts as a number.
        json += (i ? ", " : "") + std::string(R"({"Guid": ")") + nodes[i].guid + R"(", "DialogueText": ")" +
                nodes[i].text + R"(", "NodeType": )" + (nodes[i].player ? "1" : "0") + R"(, "Delay": )" +
                std::to_string(nodes[i].delay) + "}";
    }
    return json + "]}";
}

/// A chat panel on a canvas, built from small templates; the test writes the dialogue it plays.
class UiChatPanelTest : public Testing::UiWorld {
protected:
    // Writes the smaller templates before loading the panel, whose fields name them by path.
    // Numbers in the fields refer to the ids of objects in the same template: messagesRoot 10 is
    // the object called Messages.
    void SetUp() override {
        UiWorld::SetUp();
        const char* bubble = R"({"type": "Template", "root": {"name": "Bubble",
            "components": [{"type": "RectTransform"}, {"type": "UiChatMessage", "messageText": 2}],
            "children": [{"name": "Text", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})";
        content.Write("templates/User", bubble);
        content.Write("templates/Caller", bubble);
        content.Write("templates/Choice", R"({"type": "Template", "root": {"name": "Choice",
            "components": [{"type": "RectTransform", "SizeDelta": [400, 100]}, {"type": "Image"}, {"type": "Button"},
                           {"type": "UiChatChoice", "messageText": 2, "counterText": 3}],
            "children": [{"name": "Text", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                         {"name": "Counter", "id": 3, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
        content.Write("templates/Panel", R"({"type": "Template", "root": {"name": "Chat", "id": 1,
            "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                           {"type": "UiChatPanel", "appearingTime": 0, "userMessageTemplate": "templates/User",
                            "callerMessageTemplate": "templates/Caller", "messagesRoot": 10,
                            "choiceTemplate": "templates/Choice", "choicesRoot": 20, "inputField": 30,
                            "newMessageObject": 40}],
            "children": [{"name": "Messages", "id": 10, "components": [{"type": "RectTransform"}]},
                         {"name": "Choices", "id": 20, "components": [{"type": "RectTransform"}]},
                         {"name": "Input", "id": 30, "components": [{"type": "RectTransform"},
                              {"type": "InputField", "TextComponent": 31}, {"type": "UIChatInputField", "inputField": 30}],
                          "children": [{"name": "Text", "id": 31, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
                         {"name": "Notice", "id": 40}]}})");
        const Engine::Template* source = Engine::AssetDatabase::Load<Engine::Template>("templates/Panel");
        ASSERT_NE(source, nullptr);
        Engine::InstantiateParams params;
        params.parent = &canvas->GetObject().GetTransform();
        params.worldSpace = false;
        root = &Engine::Instantiate(*source, params);
        panel = root->GetComponent<UiChatPanel>();
        ASSERT_NE(panel, nullptr);
        Step();  // the panel starts
    }

    const DialogueConfig* Write(const std::string& name, const std::vector<Node>& nodes,
                                const std::vector<Link>& links) {
        content.Write("chat/" + name, DialogueJson(nodes, links));
        return Engine::AssetDatabase::Load<DialogueConfig>("chat/" + name);
    }

    // Counts the end and notes its frame. The frame counter goes up after a step, so with the
    // counter at 0 an end during the first step records 0, not 1.
    void Play(const DialogueConfig* config) {
        panel->StartDialogue(config, [this] {
            ++ends;
            endFrame = frame;
        });
    }

    void StepSeconds(float seconds) {
        // Adding a half rounds to the nearest frame, so a product that comes out slightly below a
        // whole number does not lose a frame: 0.15 s is 9 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            ++frame;
        }
    }

    /// The bubbles, "me: ..." for the player's and "them: ..." for the caller's.
    std::vector<std::string> Messages() const {
        std::vector<std::string> shown;
        for (const auto& message : panel->ActiveMessages()) {
            // An entry may be empty and is then left out, so this list can be shorter than the
            // panel's.
            if (message) {
                shown.push_back((panel->IsFromPlayer(*message) ? "me: " : "them: ") + message->Text());
            }
        }
        return shown;
    }
    /// The reply buttons as "counter text".
    std::vector<std::string> Choices() const {
        std::vector<std::string> shown;
        for (const auto& choice : panel->ActiveChoices()) {
            if (choice) {
                const auto* counter = choice->counterText.Get();
                shown.push_back((counter ? counter->GetText() : "?") + " " + choice->MessageText());
            }
        }
        return shown;
    }
    // The index starts at 0 while the labels start at 1, so Tap(1) presses the button marked 2. A
    // failed check leaves only this helper, not the test that called it.
    void Tap(size_t index) {
        ASSERT_LT(index, panel->ActiveChoices().size());
        panel->ActiveChoices()[index]->OnClickButton();
    }
    std::string Typed() const { return root->GetComponentInChildren<Engine::InputField>(true)->GetText(); }

    Testing::ContentFolder content;
    Engine::SceneObject* root = nullptr;
    UiChatPanel* panel = nullptr;
    int ends = 0;
    int endFrame = -1;
    int frame = 0;
};

// Whichever variant is drawn, the delay is that of the first one. The bubble is due at 0.33 + 2 =
// 2.33 s: 2.3 s is 138 frames and too early, while 0.15 s more makes 2.45 s and is late enough.
TEST_F(UiChatPanelTest, ACallerNodeWithThreeVariantsSaysOneOfThemAfterTheFirstOnesDelay) {
    const DialogueConfig* config =
        Write("Variants",
              {{"entry"}, {"call"}, {"a", false, 2.0f, "A"}, {"b", false, 0, "B"}, {"c", false, 0, "C"}},
              {{"entry", "call"}, {"call", "a"}, {"call", "b"}, {"call", "c"}});
    std::set<std::string> said;
    // Several seeds are needed for each of the three variants to be drawn at least once. Each
    // round starts the dialogue anew, and the bubble of the round before must be gone.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::SetSeed(seed);
        Play(config);
        StepSeconds(2.3f);
        EXPECT_TRUE(Messages().empty())
            << "seed " << seed << ": 0.33 s and the first variant's 2 s not yet over";
        StepSeconds(0.15f);
        ASSERT_EQ(Messages().size(), 1u) << "seed " << seed;
        said.insert(Messages()[0]);
    }
    EXPECT_EQ(said, (std::set<std::string>{"them: A", "them: B", "them: C"}));
}

TEST_F(UiChatPanelTest, TwoRepliesAreNumberedAndTheTappedOneIsTypedThenSent) {
    const DialogueConfig* config = Write(
        "Replies",
        {{"entry"}, {"hi", false, 0, "Hi"}, {"yes", true, 0, "Yes please"}, {"no", true, 0, "No thanks"}},
        {{"entry", "hi"}, {"hi", "yes"}, {"hi", "no"}});
    Play(config);
    StepSeconds(1.0f);
    EXPECT_EQ(Messages(), (std::vector<std::string>{}))
        << "a caller entry is only the way in: its text is not shown";
    ASSERT_EQ(Choices(), (std::vector<std::string>{"1 Yes please", "2 No thanks"}));

    // The second reply has 9 letters, typed over 0.9 s. The checks fall 0.45 s, 0.95 s and 1.25 s
    // after the tap: halfway through typing, typed but not sent, and sent.
    Tap(1);
    EXPECT_TRUE(Choices().empty()) << "the buttons go with the tap";
    StepSeconds(0.45f);
    EXPECT_EQ(Typed(), "No t") << "floor(4.5) of the 9 letters after half of 0.9 s";
    StepSeconds(0.5f);
    EXPECT_EQ(Typed(), "No thanks");
    EXPECT_TRUE(Messages().empty()) << "the bubble waits 1.2 s after the tap";
    StepSeconds(0.3f);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"me: No thanks"}));
    EXPECT_EQ(ends, 1) << "the reply had no way on, so the dialogue ended";
    EXPECT_EQ(Typed(), "") << "the input line is cleared once the reply is sent";
}

TEST_F(UiChatPanelTest, WalksEndAsTheGraphSays) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        std::vector<Link> links;
        std::vector<size_t> taps;  // the reply tapped at each choice
        std::vector<std::string> messages;
        int endsAfterFrames;  // -1: only check that it ended
    };
    // In the third case tapping reply 0 picks the empty text, so no bubble of the player appears
    // and the walk goes on to Bye. In the fourth the entry leads to a player node, which is
    // offered as a button even though it is the only one.
    const std::vector<Case> cases = {
        {"no links end one frame after the start", {{"entry"}}, {}, {}, {}, 1},
        {"an entry with an empty guid has no way out", {{""}, {"x"}}, {{"", "x"}}, {}, {}, 1},
        {"an empty reply sends nothing",
         {{"entry"},
          {"hi", false, 0, "Hi"},
          {"quiet", true, 0, ""},
          {"ok", true, 0, "Ok"},
          {"bye", false, 0, "Bye"}},
         {{"entry", "hi"}, {"hi", "quiet"}, {"hi", "ok"}, {"quiet", "bye"}, {"ok", "bye"}},
         {0},
         {"them: Bye"},
         -1},
        {"an opening reply of the player",
         {{"entry"}, {"open", true, 0, "Hello?"}, {"hi", false, 0.5f, "Hi there"}},
         {{"entry", "open"}, {"open", "hi"}},
         {0},
         {"me: Hello?", "them: Hi there"},
         -1},
    };
    for (const Case& c : cases) {
        ends = 0;
        endFrame = -1;
        frame = 0;
        // The position of the case in the list gives each dialogue its own file name: Walk0, Walk1
        // and so on.
        Play(Write(std::string("Walk") + std::to_string(&c - cases.data()), c.nodes, c.links));
        for (size_t tap : c.taps) {
            StepSeconds(1.0f);
            ASSERT_FALSE(panel->ActiveChoices().empty()) << c.name;
            Tap(tap);
        }
        StepSeconds(4.0f);
        EXPECT_EQ(Messages(), c.messages) << c.name;
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_TRUE(panel->Ended()) << c.name;
        if (c.endsAfterFrames >= 0) {
            EXPECT_EQ(endFrame, c.endsAfterFrames - 1)
                << c.name << ": counted from the first step after the start";
        }
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UiChatPanelTest, TheEndCallbackRunsInTheFrameOfTheLastCallerBubble) {
    const DialogueConfig* config =
        Write("Last", {{"entry"}, {"a"}, {"b", false, 0.5f, "Bye"}}, {{"entry", "a"}, {"a", "b"}});
    // A result of -1 would show that the callback never ran. A value of 1 means the last bubble is
    // already in the panel's list when the callback is called.
    int bubblesAtEnd = -1;
    panel->StartDialogue(config, [&] { bubblesAtEnd = static_cast<int>(panel->ActiveMessages().size()); });
    StepSeconds(2.0f);
    EXPECT_EQ(bubblesAtEnd, 1);
}

TEST_F(UiChatPanelTest, ALinkToAMissingNodeEndsTheDialogueWithOneLineNamingTheGuid) {
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        std::vector<Link> links;
    };
    const std::vector<Case> cases = {
        {"the entry's target", {{"entry"}}, {{"entry", "ghost"}}},
        {"the next caller node", {{"entry"}, {"a"}}, {{"entry", "a"}, {"a", "ghost"}}},
        {"a caller variant",
         {{"entry"}, {"a"}, {"b", false, 0, "B"}},
         {{"entry", "a"}, {"a", "b"}, {"a", "ghost"}, {"a", "ghost"}, {"a", "ghost"}}},
        {"a reply", {{"entry"}, {"a"}, {"r", true, 0, "R"}}, {{"entry", "a"}, {"a", "r"}, {"a", "ghost"}}},
    };
    for (const Case& c : cases) {
        // Clearing the captured log makes the count of one error below belong to this case alone.
        Engine::Log::ClearCapture();
        ends = 0;
        Play(Write(std::string("Missing") + std::to_string(&c - cases.data()), c.nodes, c.links));
        // The variant case draws among four links; some seeds pick the real one and play on.
        for (int second = 0; second < 4 && ends == 0; ++second) {
            StepSeconds(1.0f);
        }
        EXPECT_EQ(ends, 1) << c.name;
        // In the reply case node r does exist, but no button for it may be left once the dialogue
        // has ended on the missing one.
        EXPECT_TRUE(panel->ActiveChoices().empty()) << c.name;
        ASSERT_EQ(Errors().size(), 1u) << c.name;
        EXPECT_NE(Errors()[0].find("'ghost'"), std::string::npos) << Errors()[0];
    }
}

TEST_F(UiChatPanelTest, ANewDialogueReplacesTheRunningOne) {
    const DialogueConfig* first =
        Write("First", {{"entry"}, {"a"}, {"b", false, 0, "One"}, {"c", false, 3, "Two"}},
              {{"entry", "a"}, {"a", "b"}, {"b", "c"}});
    const DialogueConfig* second =
        Write("Second", {{"entry"}, {"a"}, {"b", false, 0.5f, "Other"}}, {{"entry", "a"}, {"a", "b"}});
    int firstEnds = 0;
    panel->StartDialogue(first, [&] { ++firstEnds; });
    StepSeconds(1.0f);
    ASSERT_EQ(Messages(), (std::vector<std::string>{"them: One"}));

    Play(second);
    // Five seconds outlast the 3 s delay of Two, so a line left over from the first dialogue would
    // have shown up by now.
    StepSeconds(5.0f);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"them: Other"}));
    EXPECT_EQ(firstEnds, 0) << "a replaced dialogue never reports an end";
    EXPECT_EQ(ends, 1);
}

}  // namespace
