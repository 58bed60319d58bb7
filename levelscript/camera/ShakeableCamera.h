#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class CameraBrain;
class CameraOffset;
}  // namespace Engine

namespace MainProject {

class BaseShakeConfig;
class ImpulseShakeConfig;
class OffsetShakeConfig;

/// Shakes the gameplay camera, on the main camera's object next to its brain. Offset shakes kick the
/// live camera on game time, one at a time; impulse shakes go through the camera system's impulses
/// on its own clock and overlap freely.
class ShakeableCamera : public Engine::Component {
public:
    enum class ShakeState { ZoomIn = 0, ZoomOut = 1 };

    static constexpr const char* OFFSET_TIME_ERROR = "Offset time should be greater than 0!";

    /// Plays one shake at a world position; nothing for no config or a kind it does not know.
    void StartShake(const BaseShakeConfig* config, Engine::Vector3 worldPosition);
    /// How many shakes `StartShake` has played since the component was made (the run report's count).
    int StartedShakes() const { return startedShakes; }

    void Awake() override;

    template <class V>
    void VisitFields(V&) {}

private:
    /// Replaces a running offset shake, going on from the offset the camera has now.
    Engine::Routine StartShakeOffset(const OffsetShakeConfig* config);
    void StartShakeImpulse(const ImpulseShakeConfig& config, Engine::Vector3 worldPosition);

    Engine::Ref<Engine::CameraBrain> brain;
    Engine::RoutineHandle offsetShakeRoutine;
    int startedShakes = 0;
};

}  // namespace MainProject
