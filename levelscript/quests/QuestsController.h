#pragma once

#include <memory>

#include "platform/core/Event.h"

namespace MainProject {

class BaseQuest;

/// The level's active quest. One per level, made and owned by the level context.
class QuestsController {
public:
    QuestsController();
    ~QuestsController();
    QuestsController(const QuestsController&) = delete;
    QuestsController& operator=(const QuestsController&) = delete;

    /// The quest the HUD shows, or null.
    BaseQuest* ActiveQuest() const { return activeQuest.get(); }
    const std::shared_ptr<BaseQuest>& ActiveQuestShared() const { return activeQuest; }

    /// Completes the former quest when it is still open (its `OnCompleted` first), then makes `quest`
    /// (may be null) the active one and raises `OnActiveQuestChanged`.
    void SetActiveQuest(std::shared_ptr<BaseQuest> quest);

    Engine::Event<> OnActiveQuestChanged;

private:
    std::shared_ptr<BaseQuest> activeQuest;
};

}  // namespace MainProject
