/*
 * One-time setters that write configured values into health, brains, bodies, transforms and
 * objects when their stage starts. Nothing here undoes a value at the stage end, so it stays until
 * something else changes it. Targets are read through references, and an empty one is skipped
 * without holding up the rest of its list.
 */
#include "levelscript/actions/NarrativeStageSetters.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "units/ai/SimpleAIController.h"
#include "units/health/HealthChangeRequest.h"
#include "units/health/UnitHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(NarrativeStageSetHealth);
TOWNHOLD_COMPONENT(NarrativeActionBaseChangeBrains);
TOWNHOLD_COMPONENT(NarrativeStageChangeBrain);
TOWNHOLD_COMPONENT(NarrativeStageChangeBodyKinematic);
TOWNHOLD_COMPONENT(NarrativeStageCustomMoves);
TOWNHOLD_COMPONENT(NarrativeStageEnableObjects);
TOWNHOLD_COMPONENT(SetPlotArmorNarrativeStage);

void NarrativeStageSetHealth::OnStartStage() {
    for (const DamageInfo& info : infos) {
        if (UnitPart::UnitHealth* health = info.Health.Get()) {
            UnitPart::HealthChangeRequest request;
            // The change goes through DoChange as a Set request, with the configured value
            // converted to float, so the health component carries it out itself.
            request.Type = UnitPart::HealthChangeEventType::Set;
            request.Value = static_cast<float>(info.Value);
            health->DoChange(request);
        }
    }
}

void StageBrainInfo::Apply() const {
    if (SimpleAI::SimpleAIController* controller = AI.Get()) {
        controller->ChangeBrain(NewConfig);
    }
}

void NarrativeActionBaseChangeBrains::OnStartStage() {
    for (const BrainInfo& info : objects) {
        info.Apply();
    }
}

void NarrativeStageChangeBrain::OnStartStage() {
    // The own entry is applied first, so an entry in `brains` for the same controller has the last
    // word.
    own.Apply();
    for (const BrainsInfo& info : brains) {
        info.Apply();
    }
}

void NarrativeStageChangeBodyKinematic::OnStartStage() {
    for (const KinematicInfo& info : objects) {
        if (Engine::Rigidbody* body = info.Body.Get()) {
            // Each entry carries its own state, so one list can make some bodies kinematic and
            // release others.
            body->IsKinematic = info.State;
        }
    }
}

void NarrativeStageCustomMoves::OnStartStage() {
    for (const PositionsInfo& info : infos) {
        if (Engine::SceneObject* target = info.target.Get()) {
            target->GetTransform().SetPosition(info.position);
            // The rotation is relative to the parent: under a parent turned 90 degrees about the
            // vertical axis, a rotation of zero leaves the target turned by 90 degrees in the
            // world.
            target->GetTransform().SetLocalEulerAngles(info.rotation);
        }
    }
}

void NarrativeStageEnableObjects::OnStartStage() {
    for (const Engine::Ref<Engine::SceneObject>& object : objects) {
        if (Engine::SceneObject* on = object.Get()) {
            on->SetActive(true);
        }
    }
    // Switching off comes second, so an object named in both lists ends up inactive, though it is
    // activated for a moment first.
    for (const Engine::Ref<Engine::SceneObject>& object : disabledObjects) {
        if (Engine::SceneObject* off = object.Get()) {
            off->SetActive(false);
        }
    }
}

void SetPlotArmorNarrativeStage::OnStartStage() {
    if (UnitPart::UnitHealth* health = targetHealth.Get()) {
        // The flag is passed on either way, so one stage can grant the protection and a later one
        // can lift it.
        health->SetPlotProtection(protect);
    }
}

}  // namespace MainProject
