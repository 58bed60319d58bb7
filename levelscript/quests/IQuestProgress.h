#pragma once

namespace MainProject {

/// A count toward a goal, as the finish board and the quest panel read it.
class IQuestProgress {
public:
    virtual ~IQuestProgress() = default;
    virtual int QuestDestinationValue() const = 0;
    virtual int QuestCurrentValue() const = 0;
};

}  // namespace MainProject
