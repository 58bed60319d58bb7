#pragma once

#include <string>

namespace MainProject {

/// What the quest panel shows of a quest.
struct QuestVisualData {
    std::string QuestName;
    std::string QuestDescription;  ///< every "#" is replaced by the panel's mechanism text

    template <class V>
    void VisitFields(V& visit) {
        visit("QuestName", QuestName);
        visit("QuestDescription", QuestDescription);
    }
};

}  // namespace MainProject
