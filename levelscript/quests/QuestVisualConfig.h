#pragma once

#include "levelscript/quests/QuestVisualData.h"
#include "platform/data/Reflected.h"

namespace MainProject {

/// Shared wording of a kind of quest, for quest actions that leave their own text empty.
///
///     {"type": "QuestVisualConfig", "defaultQuestVisualData": {"QuestName": "Bandits",
///      "QuestDescription": "Stop the bandits"}}
class QuestVisualConfig : public Engine::Asset {
public:
    const MainProject::QuestVisualData& QuestVisualData() const { return defaultQuestVisualData; }

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultQuestVisualData", defaultQuestVisualData);
    }

private:
    MainProject::QuestVisualData defaultQuestVisualData;
};

}  // namespace MainProject
