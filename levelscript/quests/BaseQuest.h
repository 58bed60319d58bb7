#pragma once

#include <optional>

#include "levelscript/quests/IQuestProgress.h"
#include "levelscript/quests/QuestVisualData.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// A task of the level with a progress count: complete once the current value reaches the destination.
/// Made by the level script's quest actions and shared with the quest service and the panel.
class BaseQuest : public IQuestProgress {
public:
    using QuestEvent = Engine::Event<BaseQuest&>;

    BaseQuest() = default;
    virtual ~BaseQuest() = default;
    BaseQuest(const BaseQuest&) = delete;
    BaseQuest& operator=(const BaseQuest&) = delete;

    int QuestDestinationValue() const override { return destinationValue; }
    int QuestCurrentValue() const override { return currentValue; }
    /// Raises the change event, then completes the quest when the value (read again) reaches the
    /// destination; `OnCompleted` only when it was incomplete before.
    void SetQuestCurrentValue(int value);
    /// As `SetQuestCurrentValue`, for the destination.
    void SetQuestDestinationValue(int value);
    /// Where the panel counts from.
    virtual int GetBaseValue() const { return 0; }

    const std::optional<Engine::Vector3>& ArrowTarget() const { return arrowTarget; }
    void SetArrowTarget(std::optional<Engine::Vector3> target) { arrowTarget = target; }

    virtual const std::string& QuestName() const { return visualData.QuestName; }
    virtual const std::string& GetDescription() const { return visualData.QuestDescription; }

    bool IsActive() const { return isActive; }
    void SetActive(bool value) { isActive = value; }
    bool IsCompleted() const { return currentValue >= destinationValue; }
    /// Completes an incomplete quest by raising its value to the destination.
    void FinishImmideatelly();

    const QuestVisualData& VisualData() const { return visualData; }
    void SetVisualData(const QuestVisualData& data) { visualData = data; }

    bool PlaySoundOnFinish = true;  ///< the panel plays its finish sound for this quest

    QuestEvent OnChangeCurrentValue;
    QuestEvent OnChangeDestination;
    QuestEvent OnCompleted;

private:
    void AfterChange(int formerCurrent, int formerDestination);

    bool isActive = false;
    int currentValue = 0;
    int destinationValue = 1;
    std::optional<Engine::Vector3> arrowTarget;
    QuestVisualData visualData;
};

}  // namespace MainProject
