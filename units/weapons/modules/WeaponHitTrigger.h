#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Collider;
}

namespace MainProject {
class ITeam;
}

namespace MainProject::UnitPart {
class IHealth;
}

namespace MainProject::WeaponPart {

/// (target object, its health, hit point): something that may be hit has entered the box.
using TargetEnterEvent = Engine::Event<Engine::SceneObject*, UnitPart::IHealth*, Engine::Vector3>;

/// The melee box under a unit's hand: a trigger that is switched on only during damage windows and
/// reports what may be hit as it enters.
class WeaponHitTrigger : public Engine::Component {
public:
    /// Raised for each entering collider whose own object has a health other than the owner's and,
    /// unless teams are ignored, is no ally of the owner; the point is the collider's bounds point
    /// nearest the box.
    TargetEnterEvent OnTargetEnter;

    /// The owner whose health is never hit and whose allies are spared unless `ignoreTeams`.
    void Initialize(UnitPart::IHealth* selfHealth, ITeam* selfTeam, bool ignoreTeams);
    /// Switches the box on.
    void Activate();
    /// Switches the box off.
    void Deactivate();

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("selfCollider", selfCollider);
    }

private:
    void SetColliderOn(bool on);

    Engine::Ref<Engine::Collider> selfCollider;  // its own collider unless one is set
    Engine::Ref<UnitPart::IHealth> selfHealth;
    ITeam* selfTeam = nullptr;  // a component of the owner, which outlives its hand box
    bool ignoreTeams = false;
};

}  // namespace MainProject::WeaponPart
