#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject {

class NarrativeStage;

/// Work a stage does, placed on the stage's own object: it starts every time its stage starts and
/// stops when the stage ends. A stage ended from inside `OnStartStage` delivers `OnEndStage` at once.
class NarrativeStageActionBase : public Engine::Component {
public:
    /// The stage on the same object, or null.
    NarrativeStage* Stage() const { return stage.Get(); }

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V&) {}

protected:
    virtual void OnInitialized() {}
    virtual void OnStartStage() {}
    virtual void OnEndStage() {}

private:
    void HandleStageStarted();
    void HandleStageEnded(bool ended);

    Engine::Ref<NarrativeStage> stage;
};

}  // namespace MainProject
