/*
 * Swaps a dying unit for a pooled ragdoll in the same pose. Awake finds the skeleton, body and
 * unit, subscribes to the death event and asks the pool for a spare. On death a ragdoll is popped,
 * its limbs are reset, the unit's pose and optionally its velocity are copied, and the limbs the
 * unit had lost are switched off.
 */
#include "units/ragdoll/UnitRagdollReplacer.h"

#include <optional>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "units/limbs/CrashablePartsControllerUnit.h"
#include "units/ragdoll/HierarchyHelper.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(UnitRagdollReplacer);

// Null before the first ragdoll and once that object is gone.
Engine::Transform* UnitRagdollReplacer::LastRagdollTransform() const {
    Engine::SceneObject* ragdoll = lastRagdoll.Get();
    return ragdoll != nullptr ? &ragdoll->GetTransform() : nullptr;
}

void UnitRagdollReplacer::Awake() {
    // The skeleton may hang under a separate root; without one, this object is used.
    Engine::SceneObject* root = originalRoot.Get() != nullptr ? originalRoot.Get() : &GetObject();
    hierarchyHelper = &root->GetOrAddComponent<HierarchyHelper>();
    body = GetObject().GetComponent<Engine::Rigidbody>();
    unit = Engine::Ref<IUnit>(GetObject().GetComponent<IUnit>());
    if (IUnit* own = unit.Get()) {
        own->OnDead().Subscribe(this, &UnitRagdollReplacer::OnUnitDead);
    }
    AddRagdollToPool();
}

void UnitRagdollReplacer::Start() {
    // A unit placed in the level may wake before the level's context exists.
    AddRagdollToPool();
}

void UnitRagdollReplacer::AddRagdollToPool() {
    InGameContext* context = InGameContext::Current.get();
    if (ragdollAdded || ragdollTemplate == nullptr || context == nullptr || context->ObjectsPool == nullptr) {
        return;
    }
    // Set only after the checks pass, so a try in Awake without a context leaves the work to
    // Start, and a success there makes Start do nothing.
    ragdollAdded = true;
    Shared::ObjectsPool& pool = *context->ObjectsPool;
    // Asks for one more than is ready now: with 3 ready it asks for 4.
    pool.KeepReady(ragdollTemplate, static_cast<int>(pool.ReadyCount(ragdollTemplate)) + 1);
}

void UnitRagdollReplacer::OnEnable() {
    // A unit reused from the pool can leave a ragdoll again in its next life.
    spawned = false;
}

void UnitRagdollReplacer::OnDestroy() {
    if (IUnit* own = unit.Get()) {
        own->OnDead().UnsubscribeAll(this);
    }
}

void UnitRagdollReplacer::OnUnitDead(const UnitIdProxy&, const InGameObjectIdProxy&) {
    if (spawned) {
        return;
    }
    // Set before the checks, so a repeated death event cannot pop a second ragdoll, and a failed
    // try is not repeated until the next enable.
    spawned = true;
    InGameContext* context = InGameContext::Current.get();
    if (ragdollTemplate == nullptr || context == nullptr || context->ObjectsPool == nullptr) {
        return;
    }
    Engine::SceneObject* ragdoll = context->ObjectsPool->Pop(ragdollTemplate);
    if (ragdoll == nullptr) {
        return;
    }
    lastRagdoll = ragdoll;
    HierarchyHelper& ragdollBones = ragdoll->GetOrAddComponent<HierarchyHelper>();
    CrashablePartsControllerBase* ragdollLimbs = ragdoll->GetComponent<CrashablePartsControllerBase>();
    if (ragdollLimbs != nullptr) {
        // A pooled ragdoll may have lost parts in its last use, so this comes before the unit's
        // own losses are applied below.
        ragdollLimbs->Reinitialize();
    }

    // Stays empty when velocity is switched off or the unit has no body; SetLikeAt then copies the
    // pose alone.
    std::optional<Engine::Vector3> velocity;
    if (const Engine::Rigidbody* own = body.Get(); applyVelocity && own != nullptr) {
        velocity = own->Velocity();
    }
    ragdollBones.SetLikeAt(hierarchyHelper.Get(), velocity, randomizeVelocityFactor);

    const auto* unitLimbs = GetObject().GetComponent<CrashablePartsControllerUnit>();
    if (ragdollLimbs != nullptr && unitLimbs != nullptr) {
        for (CrashablePartType type : unitLimbs->GetCrashedParts()) {
            ragdollLimbs->DeactivatePart(type);
        }
    }
}

}  // namespace MainProject::UnitPart
