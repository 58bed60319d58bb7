#pragma once

namespace Engine {
class Animator;
}

namespace MainProject::UnitPart {

/// A unit's animation driver, as the weapon modules reach the unit's state machine through it.
class IUnitAnimatorController {
public:
    virtual ~IUnitAnimatorController() = default;
    /// The unit's state machine; null when the unit has none.
    virtual Engine::Animator* Animator() const = 0;
};

}  // namespace MainProject::UnitPart
