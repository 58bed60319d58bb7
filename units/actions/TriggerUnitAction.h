#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
class SceneObject;
}  // namespace Engine

namespace MainProject::UnitPart {

class UnitAction;
class UnitObject;

/// A trigger volume of the level that applies unit actions to whoever it is told when the right
/// thing walks in; with `doOnce` it switches its own shape off after the first time.
class TriggerUnitAction : public Engine::Component {
public:
    /// Who may set it off.
    enum class TriggerMode {
        UserUnit = 0,       ///< the player's current unit
        CustomObject = 10,  ///< `customTriggerObject` only
        AnyUnit = 20,       ///< any shape whose object carries a unit
    };
    /// Who gets the actions.
    enum class TargetMode {
        EnteredUnit = 0,  ///< the unit that walked in
        CustomUnit = 10,  ///< `customTargetUnit`
        UserUnit = 20,    ///< the player's current unit
    };

    /// Finds its own collision shape.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("triggerMode", triggerMode);
        visit("customTriggerObject", customTriggerObject);
        visit("targetMode", targetMode);
        visit("customTargetUnit", customTargetUnit);
        visit("onEnterActions", onEnterActions);
        visit("doOnce", doOnce);
    }

private:
    bool PassesGate(Engine::SceneObject& entered) const;
    void ApplyActions(Engine::SceneObject& entered) const;

    TriggerMode triggerMode = TriggerMode::UserUnit;
    Engine::Ref<Engine::SceneObject> customTriggerObject;
    TargetMode targetMode = TargetMode::EnteredUnit;
    Engine::Ref<UnitObject> customTargetUnit;
    std::vector<const UnitAction*> onEnterActions;
    bool doOnce = true;
    Engine::Ref<Engine::Collider> ownCollider;
};

}  // namespace MainProject::UnitPart
