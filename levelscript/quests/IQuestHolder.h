#pragma once

namespace MainProject {

class BaseQuest;

/// A level-script action that makes a quest; the finish board reads its values through this.
class IQuestHolder {
public:
    virtual ~IQuestHolder() = default;
    /// The quest made so far, or null before the action ran.
    virtual BaseQuest* HeldQuest() const = 0;
};

}  // namespace MainProject
