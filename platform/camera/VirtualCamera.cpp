/*
 * Keeps the list of active virtual cameras and computes each one's pose in stages. `UpdatePose`
 * gets a raw pose from `ComputeRawPose` and stores it as the base for the next frame's damping.
 * Noise, impulses and extensions are then applied in that order to local copies, which end up as
 * the final pose. The stored raw pose stays free of these effects, so a shake does not feed back
 * into the follow movement.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

#include "platform/camera/CameraImpulse.h"
#include "platform/camera/NoiseProfile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

std::vector<VirtualCamera*>& Active() {
    static auto* active = new std::vector<VirtualCamera*>;
    return *active;
}

// Numbers only grow, so the camera enabled later has the higher one and wins a tie in priority.
uint64_t NextActivation() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

TOWNHOLD_COMPONENT(VirtualCamera);
TOWNHOLD_COMPONENT(FreeLookCamera);
TOWNHOLD_COMPONENT(CameraOffset);

void CameraExtension::PostPipeline(VirtualCamera&, Vector3&, Quaternion&, float) {}

void CameraOffset::PostPipeline(VirtualCamera&, Vector3& position, Quaternion& rotation, float) {
    // Turning the offset by the rotation first makes it count along the camera's own axes.
    position += rotation * Offset;
}

Transform* VirtualCamera::Follow() const {
    SceneObject* target = follow.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) {
    follow = target != nullptr ? &target->GetObject() : nullptr;
    // Forgetting the pose makes the camera jump to the new target instead of gliding over from the
    // old one.
    hasPose = false;
}

void VirtualCamera::OnEnable() {
    activation = NextActivation();
    // A camera switched on again starts at its wanted place, not from where it was when switched
    // off.
    hasPose = false;
    Active().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(Active(), this);
}

const std::vector<VirtualCamera*>& VirtualCamera::AllActive() {
    return Active();
}

void VirtualCamera::ComputeRawPose(float deltaTime, Vector3& position, Quaternion& rotation) {
    const Transform* target = Follow();
    if (target == nullptr) {
        position = GetTransform().Position();
        rotation = GetTransform().Rotation();
        return;
    }
    const Vector3 wanted = target->Position() + FollowOffset;
    if (!hasPose || Damping <= 0 || deltaTime <= 0) {
        position = wanted;
    } else {
        // Exponential approach: about 95% of the way after `Damping` seconds.
        const float blend = 1 - Mathf::Exp(-3 * deltaTime / Damping);
        position = Vector3::Lerp(posePosition, wanted, blend);
    }
    // Aiming from the damped position keeps the look point centred while the camera lags behind. A
    // zero direction has no rotation, so the object's own is kept.
    const Vector3 look = target->Position() + LookOffset - position;
    rotation =
        LookAtTarget && look.SqrMagnitude() > 0 ? Quaternion::LookRotation(look) : GetTransform().Rotation();
}

void VirtualCamera::UpdatePose(float deltaTime, float noiseTime) {
    Vector3 position;
    Quaternion rotation;
    ComputeRawPose(deltaTime, position, rotation);
    // The object follows the raw pose, so children and add-ons see where the camera is.
    if (Follow() != nullptr) {
        // Without a target the raw pose is derived from this transform, and writing it back would
        // carry a `FreeLookCamera` farther off each frame.
        GetTransform().SetPositionAndRotation(position, rotation);
    }
    posePosition = position;
    poseRotation = rotation;
    hasPose = true;

    if (Noise.Profile != nullptr && Noise.AmplitudeGain != 0) {
        Vector3 shift;
        Vector3 turn;
        Noise.Profile->Sample(noiseTime, Noise.AmplitudeGain, Noise.FrequencyGain, shift, turn);
        // The shift is in camera axes and uses the rotation before the noise turns it, so these
        // two lines must keep their order.
        position += rotation * shift;
        rotation = rotation * Quaternion::Euler(turn);
    }
    for (const ImpulseListener* listener : GetObject().GetComponents<ImpulseListener>()) {
        if (!listener->IsEnabled()) {
            continue;
        }
        Vector3 shift;
        Vector3 turn;
        listener->Displacement(position, rotation, shift, turn);
        // Unlike the noise, this shift is already in world space, so it is added as it is.
        position += shift;
        rotation = rotation * Quaternion::Euler(turn);
    }
    for (CameraExtension* extension : GetObject().GetComponents<CameraExtension>()) {
        if (!extension->IsActiveAndEnabled()) {
            continue;
        }
        // An extension is told about its camera before its first `PostPipeline`, and again only if
        // the camera it holds is a different one.
        if (extension->camera.Get() != this) {
            extension->camera = this;
            extension->OnCameraKnown(*this);
        }
        extension->PostPipeline(*this, position, rotation, deltaTime);
    }
    finalPosition = position;
    finalRotation = rotation;
}

// Places the camera on a circle around the target, without damping. With `Height` 2 and `Radius`
// 5, an `XAxisValue` of 0 gives the offset (0, 2, -5) and 90 degrees gives (-5, 2, 0).
void FreeLookCamera::ComputeRawPose(float, Vector3& position, Quaternion& rotation) {
    const Transform* target = Follow();
    const Vector3 center = target != nullptr ? target->Position() : GetTransform().Position();
    const Quaternion around = Quaternion::Euler(0, XAxisValue, 0);
    position = center + around * Vector3(0, Height, -Radius);
    const Vector3 look = center + LookOffset - position;
    rotation = look.SqrMagnitude() > 0 ? Quaternion::LookRotation(look) : Quaternion::Identity();
}

}  // namespace Engine
