#pragma once

#include <any>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace MainProject {

class AnimationCurveConfig;

/// Moves its object to a target along the curves of a flight asset, one flight at a time.
class AnimationCurveMovement : public Engine::Component {
public:
    /// Called on arrival with the mover and the argument the flight was started with.
    using OnSetTargetPosition = std::function<void(AnimationCurveMovement& sender, const std::any& argument)>;

    /// The speed factor never drops below this, so every flight lands.
    static constexpr float MIN_SPEED_FACTOR = 0.05f;

    /// Flies to a fixed world pose. A running flight is cancelled without its callback and the
    /// object's local scale reset to one. No config: the default flight.
    void MoveToPosition(Engine::Vector3 targetPosition, Engine::Quaternion targetRotation,
                        const AnimationCurveConfig* config, OnSetTargetPosition onSetTargetPosition,
                        std::any argument = {});
    /// The same toward a transform whose position is read again every frame; a target that is
    /// destroyed on the way keeps its last position.
    void MoveToTransform(Engine::Transform& target, Engine::Quaternion targetRotation,
                         const AnimationCurveConfig* config, OnSetTargetPosition onSetTargetPosition,
                         std::any argument = {});

    /// A flight is running.
    bool IsMove() const { return isMove; }
    /// Drops the running flight without its callback, where it is.
    void Stop();

    template <class V>
    void VisitFields(V&) {}

private:
    void Begin();
    Engine::Routine Fly(Engine::Vector3 targetPosition, Engine::Ref<Engine::SceneObject> targetObject,
                        Engine::Quaternion targetRotation, const AnimationCurveConfig* config,
                        OnSetTargetPosition onSetTargetPosition, std::any argument);

    bool isMove = false;
    Engine::RoutineHandle moveToPosition;
    Engine::RoutineHandle moveToTransform;
};

}  // namespace MainProject
