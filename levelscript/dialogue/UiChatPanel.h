#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/ui/CanvasGroupPanel.h"
#include "levelscript/dialogue/DialogueConfig.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/Template.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject::ChatPart {

class UIChatInputField;
class UiChatChoice;
class UiChatMessage;

/// The messenger screen of a chat level: plays a dialogue graph as bubbles that arrive one by one,
/// offers the player's replies as numbered buttons, and reports the end to whoever started it.
class UiChatPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    /// Replaces whatever dialogue runs: clears the bubbles and buttons and plays `config` from its entry.
    void StartDialogue(const DialogueConfig* config, std::function<void()> endCallback);

    /// The bubbles shown so far, oldest first.
    const std::vector<Engine::Ref<UiChatMessage>>& ActiveMessages() const { return activeMessages; }
    /// The reply buttons offered right now, in order.
    const std::vector<Engine::Ref<UiChatChoice>>& ActiveChoices() const { return activeChoices; }
    /// The running dialogue reached its end.
    bool Ended() const { return ended; }
    /// The message was sent by the player rather than the caller.
    bool IsFromPlayer(const UiChatMessage& message) const;

    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        CanvasGroupPanel::VisitFields(visit);
        visit("currentDialogueConfig", currentDialogueConfig);
        visit("autoStart", autoStart);
        visit("userMessageTemplate", userMessageTemplate);
        visit("callerMessageTemplate", callerMessageTemplate);
        visit("messagesRoot", messagesRoot);
        visit("choiceTemplate", choiceTemplate);
        visit("choicesRoot", choicesRoot);
        visit("messageInSound", messageInSound);
        visit("messageOutSound", messageOutSound);
        visit("inputField", inputField);
        visit("newMailSound", newMailSound);
        visit("newMessageObject", newMessageObject);
    }

    static constexpr float PLAYER_MESSAGE_DELAY = 1.2f;  ///< game seconds from a tap to the player's bubble
    static constexpr float BETWEEN_STEPS_DELAY = 0.33f;  ///< game seconds before each next node
    static constexpr float NEW_MAIL_DELAY = 0.4f;        ///< real seconds before the new-message notice

private:
    Engine::Routine DialogueRoutine();
    Engine::Routine NewMailRoutine();

    /// Plays the message's sound; false (and silence) for an empty text.
    bool BeginMessage(const std::string& text, bool fromPlayer);
    void AddBubble(const std::string& text, bool fromPlayer);
    void AddChoice(const NodeLinkData& link, const std::string& text, std::optional<int> counter);
    void OnChoice(UiChatChoice* choice);
    void DestroyChoices();
    void DestroyMessages();
    void Finish();
    /// A link led to a guid that no node has: one error line, then the dialogue ends.
    void FinishAtMissingNode(const std::string& guid);

    const DialogueConfig* currentDialogueConfig = nullptr;  ///< the dialogue played
    bool autoStart = false;  ///< plays `currentDialogueConfig` on its own when the panel starts
    Engine::TemplateRef<UiChatMessage> userMessageTemplate;
    Engine::TemplateRef<UiChatMessage> callerMessageTemplate;
    Engine::Ref<Engine::RectTransform> messagesRoot;  ///< where the bubbles go
    Engine::TemplateRef<UiChatChoice> choiceTemplate;
    Engine::Ref<Engine::RectTransform> choicesRoot;  ///< where the reply buttons go
    const SoundPart::SoundEventConfig* messageInSound = nullptr;
    const SoundPart::SoundEventConfig* messageOutSound = nullptr;
    std::vector<Engine::Ref<UiChatChoice>> activeChoices;
    std::vector<Engine::Ref<UiChatMessage>> activeMessages;
    std::vector<Engine::Ref<UiChatMessage>> playerMessages;
    std::function<void()> endCallback;
    Engine::Ref<UIChatInputField> inputField;
    const SoundPart::SoundEventConfig* newMailSound = nullptr;
    Engine::Ref<Engine::SceneObject> newMessageObject;  ///< the new-message notice
    Engine::RoutineHandle dialogueRoutine;

    std::optional<NodeLinkData> chosen;  // the link of the reply tapped, while one is awaited
    bool ended = false;
};

}  // namespace MainProject::ChatPart
