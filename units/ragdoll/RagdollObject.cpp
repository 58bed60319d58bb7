/*
 * Runs the timed life of a pooled ragdoll. Awake gathers its bodies and shapes once, and each
 * enable starts a routine that waits, switches physics off, sinks the ragdoll, switches physics on
 * again and gives it back. Disabling restores the default bone poses for the next use.
 */
#include "units/ragdoll/RagdollObject.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "units/ragdoll/RagdollSounds.h"

namespace MainProject::UnitPart {
namespace {

// Ignores case and matches part of a name, so "LeftHip" and "HEAD_01" both count.
bool SoundsWhenKnocked(const std::string& boneName) {
    std::string lower = boneName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("hip") != std::string::npos || lower.find("head") != std::string::npos;
}

}  // namespace

TOWNHOLD_COMPONENT(RagdollObject);

void RagdollObject::Awake() {
    // The base step maps the bones and their default poses, which OnDisable needs.
    HierarchyHelper::Awake();
    for (Engine::Rigidbody* body : GetObject().GetComponentsInChildren<Engine::Rigidbody>(true)) {
        rigidbodies.emplace_back(body);
        body->MaxAngularVelocity = maxAngularVelocity;
        if (addRagdollSounds && SoundsWhenKnocked(body->GetObject().Name())) {
            body->GetObject().AddComponent<RagdollSounds>();
        }
    }
    for (Engine::Collider* shape : GetObject().GetComponentsInChildren<Engine::Collider>(true)) {
        colliders.emplace_back(shape);
    }
}

void RagdollObject::OnEnable() {
    StartRoutine(LifeRoutine());
}

void RagdollObject::OnDisable() {
    // Only the bones are restored; the depth sunk stays on the root until something places the
    // ragdoll again.
    ResetHierarchy();
}

void RagdollObject::SetPhysicsEnabled(bool enabled) {
    for (const auto& ref : rigidbodies) {
        if (Engine::Rigidbody* body = ref.Get()) {
            body->UseGravity = enabled;
        }
    }
    for (const auto& ref : colliders) {
        if (Engine::Collider* shape = ref.Get()) {
            shape->SetEnabled(enabled);
        }
    }
}

Engine::Routine RagdollObject::LifeRoutine() {
    co_await Engine::WaitSeconds{autoDestroyTime};
    // With its shapes on, the ground would resist the sinking; with gravity on, the bodies would
    // fall on their own.
    SetPhysicsEnabled(false);
    float sunk = 0;
    while (sunk < SINK_DEPTH) {
        const float step = Engine::Time::DeltaTime();
        GetTransform().Translate(Engine::Vector3::Down() * step);
        // Frame seconds serve directly as distance: at 0.02 seconds a frame, sinking 1 unit takes
        // about 50 frames.
        sunk += step;
        co_await Engine::WaitFrame{};
    }
    // Must come before the return, as OnEnable does not switch physics on.
    SetPhysicsEnabled(true);
    // Going back ends this routine; the next life starts its own when the pool hands the ragdoll out.
    if (InGameContext::Current != nullptr && InGameContext::Current->ObjectsPool != nullptr) {
        InGameContext::Current->ObjectsPool->Push(&GetObject());
    } else {
        GetObject().SetActive(false);
    }
}

}  // namespace MainProject::UnitPart
