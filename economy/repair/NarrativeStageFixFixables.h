#pragma once

#include <vector>

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/core/Ref.h"

namespace MainProject {

class FixableObjectBase;

/// Waits until every listed structure is mended, then completes its stage; an empty list completes
/// it at once.
class NarrativeStageFixFixables : public NarrativeStageActionBase {
public:
    template <class V>
    void VisitFields(V& visit) {
        visit("fixables", fixables);
    }

    void OnDestroy() override;

protected:
    void OnStartStage() override;

private:
    void Test();
    void UnsubscribeAll();

    std::vector<Engine::Ref<FixableObjectBase>> fixables;
};

}  // namespace MainProject
