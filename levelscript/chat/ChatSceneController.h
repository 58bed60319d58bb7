#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace MainProject::ChatPart {

class DialogueConfig;
class UiChatPanel;

/// The one controller of a chat level: plays the level's conversation on the scene's chat panel and,
/// a moment after it ends, completes the level and loads the next one (never with the rate prompt).
class ChatSceneController : public Engine::Component {
public:
    static constexpr float COMPLETE_DELAY = 1.0f;  ///< game seconds from the dialogue's end to the next level

    /// The conversation ended and the level is about to complete.
    bool IsEnding() const { return ending; }

    void Awake() override;
    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("dialogue", dialogue);
    }

private:
    void OnDialogueEnded();
    Engine::Routine CompleteRoutine();

    const DialogueConfig* dialogue = nullptr;  ///< the level's conversation
    Engine::Ref<UiChatPanel> chatPanel;        ///< the scene's chat panel
    bool ending = false;
};

}  // namespace MainProject::ChatPart
