/*
 * Plays a dialogue graph as a routine that walks from the entry node along its links, adding
 * bubbles for messages and buttons for replies. The routine and the buttons meet in one shared
 * value, the chosen link: the routine clears it and waits, and a tap fills it and removes the
 * buttons. A step's links are replaced by those of the node just said or chosen, and the dialogue
 * ends when none are left. Starting another dialogue stops the running routine first and then
 * clears what it had put on the screen.
 */
#include "levelscript/dialogue/UiChatPanel.h"

#include <algorithm>
#include <utility>

#include "frame/Game.h"
#include "frame/helpers/RandomHelper.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "levelscript/dialogue/UIChatInputField.h"
#include "levelscript/dialogue/UiChatChoice.h"
#include "levelscript/dialogue/UiChatMessage.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace MainProject::ChatPart {

TOWNHOLD_COMPONENT(UiChatPanel);

namespace {

// Both the sound and the receiver are optional; a missing one means silence and the dialogue goes
// on.
void PlayUiSound(const SoundPart::SoundEventConfig* sound) {
    if (sound != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(sound);
    }
}

}  // namespace

// A null config is accepted: the routine then finishes after one frame, and the callback still
// runs.
void UiChatPanel::StartDialogue(const DialogueConfig* config, std::function<void()> callback) {
    currentDialogueConfig = config;
    endCallback = std::move(callback);
    // The old routine has to stop before the shared state is cleared, or it could wake later and
    // add its bubbles to the new dialogue.
    StopRoutine(dialogueRoutine);
    DestroyMessages();
    DestroyChoices();
    chosen.reset();
    ended = false;
    dialogueRoutine = StartRoutine(DialogueRoutine());
}

bool UiChatPanel::IsFromPlayer(const UiChatMessage& message) const {
    // Compares addresses rather than texts, so two bubbles with the same words are still told
    // apart.
    return std::any_of(playerMessages.begin(), playerMessages.end(),
                       [&](const Engine::Ref<UiChatMessage>& sent) { return sent.Get() == &message; });
}

void UiChatPanel::Start() {
    // The notice is hidden here and shown again by the mail routine, which runs whether or not a
    // dialogue starts on its own.
    if (newMessageObject) {
        newMessageObject->SetActive(false);
    }
    if (autoStart && currentDialogueConfig != nullptr) {
        StartDialogue(currentDialogueConfig, nullptr);
    }
    StartRoutine(NewMailRoutine());
}

// Waits in real time, so slowed or paused game time does not hold the notice back, unlike the
// game-time waits between messages.
Engine::Routine UiChatPanel::NewMailRoutine() {
    co_await Engine::WaitRealSeconds{NEW_MAIL_DELAY};
    PlayUiSound(newMailSound);
    if (newMessageObject) {
        newMessageObject->SetActive(true);
    }
}

Engine::Routine UiChatPanel::DialogueRoutine() {
    co_await Engine::WaitFrame{};
    const DialogueConfig* config = currentDialogueConfig;
    if (config == nullptr) {
        Finish();
        co_return;
    }

    // The entry node only points the way: a caller entry goes on at once, a player entry is the
    // conversation's opening reply.
    std::vector<NodeLinkData> links;
    {
        // A null pick ends the dialogue quietly, while a link whose node is missing is also
        // logged. For a caller entry the node's text is not shown; only its outgoing links are
        // used.
        std::vector<NodeLinkData> entryLinks = config->GetOutLinks(config->EntryGuid());
        const NodeLinkData* link = Helpers::RandomHelper::GetRandom(entryLinks);
        if (link == nullptr) {
            Finish();
            co_return;
        }
        const DialogueNodeData* node = config->GetTargetNode(link);
        if (node == nullptr) {
            FinishAtMissingNode(link->TargetNodeGuid);
            co_return;
        }
        links = config->GetOutLinks(node->Guid);
        if (node->NodeType == NodeType::User) {
            // The opening reply is a single button without a number, as there is nothing to choose
            // between.
            AddChoice(*link, node->DialogueText, std::nullopt);
            chosen.reset();
            co_await Engine::WaitUntil{[this] { return chosen.has_value(); }};
            const std::string reply = node->DialogueText;
            if (BeginMessage(reply, true)) {
                co_await Engine::WaitSeconds{PLAYER_MESSAGE_DELAY};
                AddBubble(reply, true);
            }
            // The notice stays up until the player has sent the opening reply. A dialogue with a
            // caller entry does not hide it here.
            if (newMessageObject) {
                newMessageObject->SetActive(false);
            }
        }
    }

    while (!links.empty()) {
        co_await Engine::WaitFrame{};
        co_await Engine::WaitSeconds{BETWEEN_STEPS_DELAY};
        DestroyChoices();

        // The first link's target stands for the whole step: its type decides whether the caller
        // speaks or the player chooses, and its delay is the one waited. With a delay of 2, the
        // step takes 0.33 + 2 = 2.33 game seconds, plus a frame, before anything appears.
        const DialogueNodeData* next = config->GetTargetNode(&links.front());
        if (next == nullptr) {
            FinishAtMissingNode(links.front().TargetNodeGuid);
            co_return;
        }
        co_await Engine::WaitSeconds{next->Delay};

        if (next->NodeType == NodeType::Caller) {
            // Each link is one wording of the caller's message; one of them is said.
            const NodeLinkData* variant = Helpers::RandomHelper::GetRandom(links);
            const DialogueNodeData* shown = config->GetTargetNode(variant);
            if (shown == nullptr) {
                FinishAtMissingNode(variant->TargetNodeGuid);
                co_return;
            }
            if (BeginMessage(shown->DialogueText, false)) {
                AddBubble(shown->DialogueText, false);
            }
            // The conversation follows the wording that was said, so different variants may lead
            // to different branches.
            links = config->GetOutLinks(shown->Guid);
            continue;
        }

        // Every reply is checked before any button shows, so an ending dialogue leaves none behind.
        for (const NodeLinkData& link : links) {
            if (config->GetTargetNode(&link) == nullptr) {
                FinishAtMissingNode(link.TargetNodeGuid);
                co_return;
            }
        }
        for (size_t index = 0; index < links.size(); ++index) {
            // Numbers start at 1: three links give buttons 1, 2 and 3, in link order.
            AddChoice(links[index], config->GetTargetNode(&links[index])->DialogueText,
                      static_cast<int>(index) + 1);
        }
        // The previous reply's link is still stored at this point. Without the reset the wait
        // would end at once, and taps on the new buttons would be ignored.
        chosen.reset();
        co_await Engine::WaitUntil{[this] { return chosen.has_value(); }};
        const DialogueNodeData* reply = config->GetTargetNode(&*chosen);
        const std::string text = reply != nullptr ? reply->DialogueText : std::string();
        // The sound plays at the tap and the bubble follows 1.2 game seconds later. An empty reply
        // skips both, yet its links are still followed.
        if (BeginMessage(text, true)) {
            co_await Engine::WaitSeconds{PLAYER_MESSAGE_DELAY};
            AddBubble(text, true);
        }
        // A reply without outgoing links leaves the list empty, which ends the loop and finishes
        // the dialogue.
        links = reply != nullptr ? config->GetOutLinks(reply->Guid) : std::vector<NodeLinkData>();
        if (inputField) {
            // The field has shown the reply since the tap; it empties once the bubble has taken
            // the text over.
            inputField->ClearText();
        }
    }
    Finish();
}

bool UiChatPanel::BeginMessage(const std::string& text, bool fromPlayer) {
    if (text.empty()) {
        return false;
    }
    PlayUiSound(fromPlayer ? messageOutSound : messageInSound);
    return true;
}

void UiChatPanel::AddBubble(const std::string& text, bool fromPlayer) {
    const Engine::TemplateRef<UiChatMessage>& source =
        fromPlayer ? userMessageTemplate : callerMessageTemplate;
    Engine::InstantiateParams params;
    // Without a root of its own the bubble goes under the panel itself.
    params.parent = messagesRoot ? &messagesRoot->GetObject().GetTransform() : &GetTransform();
    params.worldSpace = false;
    if (UiChatMessage* message = Engine::Instantiate(source, params)) {
        activeMessages.emplace_back(message);
        // The player's bubbles are held in both lists, the second serving only to tell the sender,
        // so both must be cleared together.
        if (fromPlayer) {
            playerMessages.emplace_back(message);
        }
        message->SetText(text);
    }
}

void UiChatPanel::AddChoice(const NodeLinkData& link, const std::string& text, std::optional<int> counter) {
    Engine::InstantiateParams params;
    params.parent = choicesRoot ? &choicesRoot->GetObject().GetTransform() : &GetTransform();
    params.worldSpace = false;
    if (UiChatChoice* choice = Engine::Instantiate(choiceTemplate, params)) {
        // The button's callback captures this panel, so a button must not be tapped after the
        // panel is gone.
        choice->Init(
            link, text, [this](UiChatChoice* tapped) { OnChoice(tapped); }, counter);
        activeChoices.emplace_back(choice);
    }
}

void UiChatPanel::OnChoice(UiChatChoice* choice) {
    // A second tap in the same frame, before the buttons are gone, must not change the reply.
    if (choice == nullptr || chosen.has_value() || activeChoices.empty()) {
        return;
    }
    // The link is copied and the text read before the buttons are destroyed, because both belong
    // to the tapped button. Setting the link is also what lets the waiting routine go on.
    chosen = choice->Link();
    if (inputField) {
        inputField->SetText(choice->MessageText());
    }
    DestroyChoices();
}

void UiChatPanel::DestroyChoices() {
    for (const Engine::Ref<UiChatChoice>& choice : activeChoices) {
        // A reference may have lost its button by now, so each is checked before its object is
        // destroyed.
        if (UiChatChoice* live = choice.Get()) {
            Engine::SceneObject::Destroy(live->GetObject());
        }
    }
    activeChoices.clear();
}

void UiChatPanel::DestroyMessages() {
    for (const Engine::Ref<UiChatMessage>& message : activeMessages) {
        if (UiChatMessage* live = message.Get()) {
            Engine::SceneObject::Destroy(live->GetObject());
        }
    }
    activeMessages.clear();
    playerMessages.clear();
}

void UiChatPanel::Finish() {
    // Set before the callback runs: if the callback starts a new dialogue, that clears the flag,
    // and setting it afterwards would mark the new dialogue as ended.
    ended = true;
    if (endCallback) {
        // The callback may start a new dialogue, which replaces the stored one.
        std::function<void()> callback = endCallback;
        callback();
    }
}

void UiChatPanel::FinishAtMissingNode(const std::string& guid) {
    // The config's path goes into the log line so that the faulty dialogue can be found.
    const std::string name = currentDialogueConfig != nullptr ? currentDialogueConfig->Path() : std::string();
    Engine::Log::Error("[UiChatPanel] " + name + ": no dialogue node has the guid '" + guid +
                       "'; the dialogue ends here");
    Finish();
}

}  // namespace MainProject::ChatPart
