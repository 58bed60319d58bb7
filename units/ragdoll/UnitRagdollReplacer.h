#pragma once

#include "frame/units/UnitEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Rigidbody;
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace MainProject::UnitPart {

class HierarchyHelper;
class IUnit;

/// On a unit: when it dies, a pooled ragdoll takes its place in the pose and with the velocity of its
/// body, missing the limbs the unit had lost.
class UnitRagdollReplacer : public Engine::Component {
public:
    /// The last ragdoll placed for this unit; null before the first or once it is gone.
    Engine::Transform* LastRagdollTransform() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("originalRoot", originalRoot);
        visit("ragdollTemplate", ragdollTemplate);
        visit("applyVelocity", applyVelocity);
        visit("randomizeVelocityFactor", randomizeVelocityFactor);
    }

private:
    void OnUnitDead(const UnitIdProxy& unit, const InGameObjectIdProxy& killer);
    /// Once per unit: one more woken ragdoll waits in the level's pool, so a death in a fight takes one
    /// ready instead of building it then.
    void AddRagdollToPool();

    Engine::Ref<Engine::SceneObject> originalRoot;  // the skeleton's root; unset: this object
    const Engine::Template* ragdollTemplate = nullptr;
    bool applyVelocity = true;
    float randomizeVelocityFactor = 0.25f;         // spread of each bone's speed around the body's, [0, 1]
    Engine::Ref<HierarchyHelper> hierarchyHelper;  // the skeleton's bone map
    bool spawned = false;                          // a ragdoll was placed in this pool life
    bool ragdollAdded = false;                     // this unit's ragdoll was made for the pool
    Engine::Ref<Engine::Rigidbody> body;           // the unit's own body; may be missing
    Engine::Ref<IUnit> unit;
    Engine::Ref<Engine::SceneObject> lastRagdoll;
};

}  // namespace MainProject::UnitPart
