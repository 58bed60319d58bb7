#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "units/control/UserUnitController.h"

namespace Engine {
class Transform;
}

namespace MainProject {

class DestinationArrow;

/// Owns the level's single destination arrow: takes it from the pool when the level starts, keeps its
/// visual offset in step with what the player controls, and points it where the level script asks.
class ArrowController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}

    void Start() override;
    void OnDestroy() override;

    /// Points the arrow at `target`; without `alwaysShow` the old target is dropped first.
    void SetTarget(Engine::Transform* target, bool alwaysShow);
    void ClearTarget();

    /// The arrow, or null before the level starts or without an arrow template.
    DestinationArrow* Arrow() const;

private:
    void OnUserChange(const UserUnitController::Data& previous, const UserUnitController::Data& next);
    /// Takes the arrow from the pool when it has none yet.
    DestinationArrow* EnsureArrow();

    Engine::Ref<DestinationArrow> arrow;
    Engine::Ref<UserUnitController> subscribedTo;
    bool started = false;
};

}  // namespace MainProject
