#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
struct CameraNoise;
class VirtualCamera;
}  // namespace Engine

namespace Helpers {

/// A short burst of the live camera's own noise, shaped by a curve; bindable from data (a button, an
/// animation event) as `ShakeCamera`.
class CameraShaker : public Engine::Component {
public:
    /// Shakes the live virtual camera of the scene's brain through its noise stage; nothing when the
    /// live camera is not a plain virtual camera.
    void ShakeCamera();

    template <class V>
    void VisitFields(V& visit) {
        visit("shakeCurve", shakeCurve);
        visit("amplitude", amplitude);
        visit("frequency", frequency);
        visit("shakeTime", shakeTime);
    }

private:
    Engine::Routine ShakeRoutine();
    Engine::CameraNoise* PerlinNoise() const;

    Engine::AnimationCurve shakeCurve;  // gain factor over the shake, 0 (start) to 1 (end)
    float amplitude = 4;                // amplitude gain of the noise at a curve value of 1
    float frequency = 0.07f;            // frequency gain of the noise at a curve value of 1
    float shakeTime = 0.4f;             // game seconds the shake lasts, > 0
    Engine::Ref<Engine::VirtualCamera> shakedCamera;
    Engine::CameraNoise* perlinNoise = nullptr;  // the stage inside `shakedCamera`; read only while it lives
};

}  // namespace Helpers
