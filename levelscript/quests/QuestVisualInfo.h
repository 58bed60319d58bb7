#pragma once

#include "levelscript/quests/QuestVisualData.h"

namespace MainProject {

class QuestVisualConfig;

/// A quest action's wording: its own text, with the config's filling what it leaves empty.
struct QuestVisualInfo {
    const QuestVisualConfig* config = nullptr;  ///< optional
    QuestVisualData customData;

    QuestVisualData GetVisualData() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("config", config);
        visit("customData", customData);
    }
};

}  // namespace MainProject
