/*
 * Settles a quest action's text field by field: the config may supply the description while the
 * name stays custom, and without a config empty text stays empty.
 */
#include "levelscript/quests/QuestVisualInfo.h"

#include "levelscript/quests/QuestVisualConfig.h"

namespace MainProject {

QuestVisualData QuestVisualInfo::GetVisualData() const {
    QuestVisualData data = customData;
    if (config != nullptr) {
        if (data.QuestName.empty()) {
            data.QuestName = config->QuestVisualData().QuestName;
        }
        if (data.QuestDescription.empty()) {
            data.QuestDescription = config->QuestVisualData().QuestDescription;
        }
    }
    return data;
}

}  // namespace MainProject
