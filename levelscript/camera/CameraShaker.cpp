#include "levelscript/camera/CameraShaker.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"

namespace Helpers {

TOWNHOLD_COMPONENT(CameraShaker);
TOWNHOLD_METHOD(CameraShaker, ShakeCamera);

Engine::CameraNoise* CameraShaker::PerlinNoise() const {
    return shakedCamera ? perlinNoise : nullptr;
}

void CameraShaker::ShakeCamera() {
    const Engine::CameraBrain* brain = Engine::Find::FirstObjectOfType<Engine::CameraBrain>();
    Engine::VirtualCamera* live = brain != nullptr ? brain->ActiveVirtualCamera() : nullptr;
    // A free-look camera circles its target and has no place for this shake.
    if (live == nullptr || dynamic_cast<Engine::FreeLookCamera*>(live) != nullptr) {
        return;
    }
    // Without a routine to fade them, full gains would shake the camera for good.
    if (!GetObject().IsActiveInHierarchy()) {
        return;
    }
    // A new shake replaces one under way; the camera it shook is left at rest, not frozen mid-shake.
    StopAllRoutines();
    if (Engine::CameraNoise* previous = PerlinNoise()) {
        previous->AmplitudeGain = 0;
        previous->FrequencyGain = 0;
    }
    shakedCamera = live;
    perlinNoise = &live->Noise;
    perlinNoise->AmplitudeGain = amplitude;
    perlinNoise->FrequencyGain = frequency;
    StartRoutine(ShakeRoutine());
}

Engine::Routine CameraShaker::ShakeRoutine() {
    float elapsed = 0;
    while (elapsed < shakeTime) {
        Engine::CameraNoise* noise = PerlinNoise();
        if (noise == nullptr) {
            co_return;
        }
        const float shape = shakeCurve.Evaluate(elapsed / shakeTime);
        noise->AmplitudeGain = amplitude * shape;
        noise->FrequencyGain = frequency * shape;
        elapsed += Engine::Time::DeltaTime();
        co_await Engine::WaitFrame{};
    }
    if (Engine::CameraNoise* noise = PerlinNoise()) {
        noise->AmplitudeGain = 0;
        noise->FrequencyGain = 0;
    }
}

}  // namespace Helpers
