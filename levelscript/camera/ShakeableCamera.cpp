/*
 * Plays shakes on whichever virtual camera is live when the shake starts. StartShake chooses by
 * the config's concrete type: an offset shake runs as a routine that writes to a CameraOffset
 * add-on each frame, while an impulse shake prepares a listener on the camera and then raises an
 * impulse. Offset shakes share one routine handle, so a new one replaces the old. Both paths reach
 * the camera through the brain found in Awake.
 */
#include "levelscript/camera/ShakeableCamera.h"

#include "frame/shakes/OffsetShakeConfig.h"
#include "levelscript/camera/ImpulseShakeConfig.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraImpulse.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {
namespace {

// What the listener of a camera without one is set to; a listener already there keeps its own settings.
constexpr float LISTENER_GAIN = 1;
constexpr int LISTENER_CHANNEL_MASK = 1;
constexpr float REACTION_AMPLITUDE_GAIN = 2;
constexpr float REACTION_FREQUENCY_GAIN = 1;
constexpr float REACTION_DURATION = 1;

// One unit along negative y, the same for each impulse, since the config carries no direction.
const Engine::Vector3 IMPULSE_VELOCITY{0, -1, 0};

// Asked anew for each shake, because the live camera can change between shakes; null without a
// brain or a live camera.
Engine::VirtualCamera* LiveCamera(const Engine::CameraBrain* brain) {
    return brain != nullptr ? brain->ActiveVirtualCamera() : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(ShakeableCamera);

void ShakeableCamera::Awake() {
    brain = GetComponent<Engine::CameraBrain>();
}

void ShakeableCamera::StartShake(const BaseShakeConfig* config, Engine::Vector3 worldPosition) {
    if (config == nullptr) {
        return;
    }
    if (const auto* offset = dynamic_cast<const OffsetShakeConfig*>(config)) {
        // Stopping the old routine leaves its last offset on the camera. The new routine reads
        // that offset and continues from it, so the two must not run together or both would write
        // the same field.
        StopRoutine(offsetShakeRoutine);
        offsetShakeRoutine = StartRoutine(StartShakeOffset(offset));
        ++startedShakes;
    } else if (const auto* impulse = dynamic_cast<const ImpulseShakeConfig*>(config)) {
        StartShakeImpulse(*impulse, worldPosition);
        ++startedShakes;
    }
}

Engine::Routine ShakeableCamera::StartShakeOffset(const OffsetShakeConfig* config) {
    Engine::Ref<Engine::CameraOffset> addOn;
    if (Engine::VirtualCamera* camera = LiveCamera(brain.Get())) {
        addOn = &camera->GetObject().GetOrAddComponent<Engine::CameraOffset>();
    }
    // Both times are divisors further down. The offset is zeroed on this path because a shake
    // stopped just before may have left the camera displaced, and no routine would bring it back.
    if (config == nullptr || config->OffsetTime <= 0 || config->ReturnTime <= 0) {
        Engine::Log::Error(OFFSET_TIME_ERROR);
        if (addOn) {
            addOn->Offset = Engine::Vector3();
        }
        co_return;
    }
    if (!addOn) {
        co_return;
    }

    const Engine::Vector3 peak = config->Offset;
    const float peakLength = peak.Magnitude();
    // A zero peak has nowhere to go: treat it as reached, which keeps the offset at zero throughout.
    const float reached =
        peakLength > 0 ? Engine::Mathf::Min(addOn->Offset.Magnitude() / peakLength, 1.0f) : 1.0f;
    ShakeState state = ShakeState::ZoomIn;
    // Starts the way out part-way when the camera is already displaced. With a peak of length 2, a
    // present offset of length 0.5 and an OffsetTime of 0.4, reached is 0.25 and step is 0.1, so
    // the first offset again has length 0.5. Only the length carries over; the direction is the
    // new peak's. A leftover longer than the peak is capped at 1 and starts at the peak.
    float step = reached * config->OffsetTime;
    bool finished = false;
    while (!finished) {
        Engine::Vector3 offset;
        if (state == ShakeState::ZoomIn) {
            offset = Engine::Vector3::Lerp(Engine::Vector3(), peak,
                                           Engine::Mathf::Clamp01(step / config->OffsetTime));
            step += Engine::Time::DeltaTime();
            // The frame that runs out of time shows the exact peak, and the overshoot is dropped.
            // With an OffsetTime of 0.1 and frames of 0.04, a shake from rest writes 0, then 0.4
            // of the peak, then the full peak as step reaches 0.12.
            if (step > config->OffsetTime) {
                offset = peak;
                step = 0;
                state = ShakeState::ZoomOut;
            }
        } else {
            offset = Engine::Vector3::Lerp(peak, Engine::Vector3(),
                                           Engine::Mathf::Clamp01(step / config->ReturnTime));
            step += Engine::Time::DeltaTime();
            if (step > config->ReturnTime) {
                // The last pass still reaches the assignment below, so the camera ends at exactly
                // zero.
                offset = Engine::Vector3();
                finished = true;
            }
        }
        // The live camera may have gone (destroyed with its pool); the shake then ends quietly.
        if (!addOn) {
            co_return;
        }
        addOn->Offset = offset;
        co_await Engine::WaitFrame{};
    }
}

void ShakeableCamera::StartShakeImpulse(const ImpulseShakeConfig& config, Engine::Vector3 worldPosition) {
    // The listener is prepared before the impulse is raised, so that the live camera has one in
    // time. Without a live camera the impulse is raised all the same.
    if (Engine::VirtualCamera* camera = LiveCamera(brain.Get())) {
        if (auto* listener = camera->GetObject().GetComponent<Engine::ImpulseListener>()) {
            // The noise is replaced even by a null one, so the latest impulse shake decides it.
            listener->Reaction.SecondaryNoise = config.SecondaryNoise;
        } else {
            auto& added = camera->GetObject().AddComponent<Engine::ImpulseListener>();
            added.Gain = LISTENER_GAIN;
            added.Use2DDistance = false;
            added.UseCameraSpace = true;
            added.ApplyAfterNoise = true;
            added.ChannelMask = LISTENER_CHANNEL_MASK;
            added.Reaction.SecondaryNoise = config.SecondaryNoise;
            added.Reaction.AmplitudeGain = REACTION_AMPLITUDE_GAIN;
            added.Reaction.FrequencyGain = REACTION_FREQUENCY_GAIN;
            added.Reaction.Duration = REACTION_DURATION;
            added.Reaction.NoiseOffsets = Engine::Vector3();
        }
    }
    if (config.ImpulseDefinition != nullptr) {
        config.ImpulseDefinition->GenerateImpulseAt(worldPosition, IMPULSE_VELOCITY);
    }
}

}  // namespace MainProject
