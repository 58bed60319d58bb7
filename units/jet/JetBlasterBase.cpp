/*
 * Hands jets out of a pool, takes them back, and remembers one of them as the flowing jet.
 * ActivateJet pops a jet, points it at its end and switches it on; StopJet undoes this and pushes
 * the jet back. A pushed jet may still be running out, so it waits in the pool until its state is
 * None, and stopping and starting in quick succession can put two jets to work.
 */
#include "units/jet/JetBlasterBase.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"

namespace Shared::JetPart {
namespace {

constexpr const char* NO_TEMPLATE_ERROR = "JetBlasterBase: no jet template is set; the blaster stays dry";

}  // namespace

TOWNHOLD_COMPONENT(JetBlasterBase);

Engine::Transform* JetBlasterBase::JetStartPoint() const {
    Engine::SceneObject* nozzle = jetStartPoint.Get();
    return nozzle != nullptr ? &nozzle->GetTransform() : nullptr;
}

void JetBlasterBase::SetJetStartPoint(Engine::Transform* value) {
    // Kept as the owning object, since that is what the authored field refers to; JetStartPoint
    // goes from it back to the transform.
    jetStartPoint = value != nullptr ? &value->GetObject() : nullptr;
}

Jet* JetBlasterBase::PopJet() {
    // Jets destroyed with their scene leave empty entries behind.
    std::erase_if(jetPool, [](const Engine::Ref<Jet>& jet) { return jet.Get() == nullptr; });
    Jet* jet = nullptr;
    // Entries are dereferenced without a null check, which relies on the purge above. With a
    // draining jet first and an idle one second, the second is taken.
    const auto idle = std::find_if(jetPool.begin(), jetPool.end(), [](const Engine::Ref<Jet>& pooled) {
        return pooled->CurrentState() == Jet::State::None;
    });
    if (idle != jetPool.end()) {
        jet = idle->Get();
        jetPool.erase(idle);
    } else if (jetTemplate.asset == nullptr) {
        if (!missingTemplateReported) {
            missingTemplateReported = true;
            Engine::Log::Error(NO_TEMPLATE_ERROR);
        }
    } else {
        jet = Engine::Instantiate(jetTemplate);
    }
    if (jet == nullptr) {
        return nullptr;
    }
    // Set on each pop, for reused jets too, so a changed nozzle counts from the next pop on.
    jet->SetStartPoint(JetStartPoint());
    activeJets.insert(jet);
    return jet;
}

void JetBlasterBase::PushJet(Jet* jet) {
    if (jet == nullptr) {
        return;
    }
    jet->SetIsActive(false);
    jetPool.push_back(jet);
    activeJets.erase(jet);
}

void JetBlasterBase::ActivateJet(Engine::Transform* endPoint) {
    if (activeJet.Get() != nullptr) {
        return;
    }
    Jet* jet = PopJet();
    // Stored before the null check: after a failed pop it stays null, and the next call tries
    // again.
    activeJet = jet;
    if (jet == nullptr) {
        return;
    }
    jet->SetEndPoint(endPoint);
    jet->SetIsActive(true);
}

void JetBlasterBase::StopJet() {
    Jet* jet = activeJet.Get();
    if (jet == nullptr) {
        return;
    }
    jet->SetEndPoint(nullptr);
    jet->SetIsActive(false);
    PushJet(jet);
    activeJet = nullptr;
}

}  // namespace Shared::JetPart
