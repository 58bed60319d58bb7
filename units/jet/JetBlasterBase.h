#pragma once

#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"
#include "units/jet/Jet.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Shared::JetPart {

/// A nozzle with a small pool of jets, at most one of them flowing. A stopped jet goes on running out
/// and is reused only once it has; the pool only grows.
class JetBlasterBase : public Engine::Component {
public:
    /// Nothing while a jet flows; else a jet from the pool flows toward `endPoint`.
    void ActivateJet(Engine::Transform* endPoint);
    /// Nothing without a flowing jet; else it loses its end point, is switched off and goes back.
    void StopJet();
    /// The flowing jet; null when none.
    Jet* ActiveJet() const { return activeJet.Get(); }
    /// The jets taken from the pool and not given back.
    const std::unordered_set<Engine::Ref<Jet>>& ActiveJets() const { return activeJets; }

    /// The first idle jet of the pool, else a new instance of the template (not parented), started at
    /// the nozzle and counted among the active jets; null without a template.
    Jet* PopJet();
    /// Switches the jet off (if on) and gives it back to the pool.
    void PushJet(Jet* jet);

    Engine::Transform* JetStartPoint() const;
    void SetJetStartPoint(Engine::Transform* value);

    template <class V>
    void VisitFields(V& visit) {
        visit("jetStartPoint", jetStartPoint);
        visit("jetTemplate", jetTemplate);
    }

protected:
    std::unordered_set<Engine::Ref<Jet>> activeJets;

private:
    Engine::Ref<Engine::SceneObject> jetStartPoint;  // the nozzle
    Engine::TemplateRef<Jet> jetTemplate;
    std::vector<Engine::Ref<Jet>> jetPool;
    Engine::Ref<Jet> activeJet;
    bool missingTemplateReported = false;  // a dry blaster asks every frame; one line is enough
};

}  // namespace Shared::JetPart
