/*
 * Keeps the HUD's quest block in step with the level's quest service. Awake hides the panel,
 * subscribes to the service and reads the current quest; each later change takes the same path
 * through OnActiveQuestChanged to SetQuest. The panel and its block share ownership of the quest,
 * while the service is a plain pointer that OnDestroy checks before use.
 */
#include "levelscript/hud/panels/QuestsPanel.h"

#include "frame/context/InGameContext.h"
#include "levelscript/hud/panels/QuestVisualBlock.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(QuestsPanel);

void QuestsPanel::Awake() {
    // Not the panel's usual wake: the quest panel fades itself and never waits on a hider.
    if (!selfCanvas) {
        selfCanvas = GetComponent<Engine::CanvasGroup>();
    }
    // Must come before the first quest is read, or it would hide the panel that SetQuest has just
    // shown.
    Deactivate();
    const InGameContext* context = InGameContext::Current.get();
    questsController = context != nullptr ? context->QuestsController.get() : nullptr;
    if (questsController == nullptr) {
        return;
    }
    questsController->OnActiveQuestChanged.Subscribe(this, &QuestsPanel::OnActiveQuestChanged);
    // Called by hand because a quest that became active before the subscription raises no event
    // here.
    OnActiveQuestChanged();
}

void QuestsPanel::OnDestroy() {
    // The level context may still hold the service when the HUD goes first.
    const InGameContext* context = InGameContext::Current.get();
    // The stored pointer is only compared, and followed only if the current context still holds
    // that same service.
    if (questsController != nullptr && context != nullptr &&
        context->QuestsController.get() == questsController) {
        questsController->OnActiveQuestChanged.UnsubscribeAll(this);
    }
    questsController = nullptr;
}

void QuestsPanel::OnActiveQuestChanged() {
    if (questsController != nullptr) {
        SetQuest(questsController->ActiveQuestShared());
    }
}

void QuestsPanel::SetQuest(std::shared_ptr<BaseQuest> quest) {
    activeQuest = std::move(quest);
    QuestVisualBlock* block = activeBlock.Get();
    if (activeQuest == nullptr) {
        if (block != nullptr) {
            block->GetObject().SetActive(false);
        }
        return;
    }
    Show();
    if (block != nullptr) {
        block->SetQuest(activeQuest);
    }
}

}  // namespace MainProject::UiPart
