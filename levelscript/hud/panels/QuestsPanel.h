#pragma once

#include <memory>

#include "frame/ui/CanvasGroupPanel.h"
#include "platform/core/Ref.h"

namespace MainProject {
class BaseQuest;
class QuestsController;
}  // namespace MainProject

namespace MainProject::UiPart {

class QuestVisualBlock;

/// The HUD panel of the level's active quest: it follows the level's quest service and hands the
/// quest to its block.
class QuestsPanel : public GameUI::Panels::CanvasGroupPanel {
public:
    /// Hides itself, then follows the level's quest service and shows its current quest.
    void Awake() override;
    void OnDestroy() override;

    void SetQuest(std::shared_ptr<BaseQuest> quest);
    BaseQuest* ActiveQuest() const { return activeQuest.get(); }

    template <class V>
    void VisitFields(V& visit) {
        GameUI::Panels::CanvasGroupPanel::VisitFields(visit);
        visit("activeBlock", activeBlock);
    }

private:
    void OnActiveQuestChanged();

    Engine::Ref<QuestVisualBlock> activeBlock;
    std::shared_ptr<BaseQuest> activeQuest;
    QuestsController* questsController = nullptr;  // owned by the level context, which outlives the HUD
};

}  // namespace MainProject::UiPart
