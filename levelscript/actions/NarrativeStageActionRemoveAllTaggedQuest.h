#pragma once

#include <vector>

#include "frame/tags/ObjectTag.h"
#include "levelscript/actions/NarrativeStageActionQuestBase.h"

namespace MainProject {

class ObjectTag;

/// A quest done once nothing in the level carries the tags (the hostages rescued), with the screen-edge
/// sign pointing at the nearest of them.
class NarrativeStageActionRemoveAllTaggedQuest : public NarrativeStageActionQuestBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        NarrativeStageActionQuestBase::VisitFields(visit);
        visit("hostagesTags", hostagesTags);
        visit("showOffscreenTargets", showOffscreenTargets);
    }

protected:
    bool FinishQuestOnEnd() const override { return true; }
    std::shared_ptr<BaseQuest> GenerateQuest() override;

private:
    std::vector<const ObjectTag*> hostagesTags;
    bool showOffscreenTargets = true;
};

}  // namespace MainProject
