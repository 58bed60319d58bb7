#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "units/ragdoll/HierarchyHelper.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace MainProject::UnitPart {

/// A pooled ragdoll: lies where it was placed for a while, sinks into the ground and goes back to the
/// pool, its bones back in their default pose.
class RagdollObject : public HierarchyHelper {
public:
    /// How deep it sinks, world units, at one unit per game second.
    static constexpr float SINK_DEPTH = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        HierarchyHelper::VisitFields(visit);
        visit("autoDestroyTime", autoDestroyTime);
        visit("maxAngularVelocity", maxAngularVelocity);
        visit("addRagdollSounds", addRagdollSounds);
    }

private:
    Engine::Routine LifeRoutine();
    /// Gravity on every body and every shape, on or off together.
    void SetPhysicsEnabled(bool enabled);

    float autoDestroyTime = 10;    // game seconds it lies before sinking, >= 0
    float maxAngularVelocity = 7;  // radians per second for every bone, >= 0
    bool addRagdollSounds = true;  // the hips and head knock audibly
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
    std::vector<Engine::Ref<Engine::Collider>> colliders;
};

}  // namespace MainProject::UnitPart
