#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class NoiseProfile;
class VirtualCamera;

/// A camera's noise stage: its profile scaled by two gains that game code changes at run time.
struct CameraNoise {
    const NoiseProfile* Profile = nullptr;  ///< may be empty: no noise
    float AmplitudeGain = 1;                ///< factor on the profile's amplitudes, >= 0 (0 = still)
    float FrequencyGain = 1;                ///< factor on the profile's frequencies, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Profile", Profile);
        visit("AmplitudeGain", AmplitudeGain);
        visit("FrequencyGain", FrequencyGain);
    }
};

/// A component that joins a virtual camera's pipeline: it learns its camera, and may change the pose each
/// frame after the camera has placed itself.
class CameraExtension : public Component {
public:
    VirtualCamera* Camera() const { return camera.Get(); }
    /// Called once the extension's camera is known, and whenever it changes.
    virtual void OnCameraKnown(VirtualCamera&) {}
    /// Changes the camera's pose for this frame (position and rotation in world space).
    virtual void PostPipeline(VirtualCamera&, Vector3& position, Quaternion& rotation, float deltaTime);

private:
    friend class VirtualCamera;
    Ref<VirtualCamera> camera;
};

/// Moves the camera by an offset in its own space; its offset is set every frame by a shake.
class CameraOffset : public CameraExtension {
public:
    Vector3 Offset;  ///< metres along the camera's right, up and forward axes

    void PostPipeline(VirtualCamera&, Vector3& position, Quaternion& rotation, float deltaTime) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("Offset", Offset);
    }
};

/// A candidate view. The brain on the main camera shows the active one of highest priority; a camera
/// with a follow target keeps `FollowOffset` from it and, with `LookAtTarget`, looks at it.
class VirtualCamera : public Component {
public:
    int Priority = 10;                 ///< any integer; the highest active camera is shown
    float FieldOfView = 60;            ///< degrees, vertical
    Vector3 FollowOffset{0, 10, -10};  ///< metres from the target, in world axes
    bool LookAtTarget = true;          ///< true: turns to face the follow target
    Vector3 LookOffset{0, 1, 0};       ///< metres above the target's origin to look at
    float Damping = 0;                 ///< seconds to close most of the gap to the target (0 = at once)
    CameraNoise Noise;                 ///< the shake added on top of the pose

    Transform* Follow() const;
    void SetFollow(Transform* target);

    void OnEnable() override;
    void OnDisable() override;

    /// Where the camera wants to be this frame, before noise and extensions.
    virtual void ComputeRawPose(float deltaTime, Vector3& position, Quaternion& rotation);
    /// The full pipeline: raw pose, noise, impulse listeners, extensions in component order.
    void UpdatePose(float deltaTime, float noiseTime);
    /// The pose the brain shows: after noise, impulses and extensions.
    Vector3 FinalPosition() const { return finalPosition; }
    Quaternion FinalRotation() const { return finalRotation; }

    /// Every enabled virtual camera on an active object, in the order they became so.
    static const std::vector<VirtualCamera*>& AllActive();
    /// Order of activation, for ties in priority (the later one wins).
    uint64_t ActivationOrder() const { return activation; }

    template <class V>
    void VisitFields(V& visit) {
        visit("Priority", Priority);
        visit("FieldOfView", FieldOfView);
        visit("FollowOffset", FollowOffset);
        visit("LookAtTarget", LookAtTarget);
        visit("LookOffset", LookOffset);
        visit("Damping", Damping);
        visit("Noise", Noise);
        visit("Follow", follow);
    }

private:
    Ref<SceneObject> follow;
    Vector3 posePosition;
    Quaternion poseRotation;
    Vector3 finalPosition;
    Quaternion finalRotation;
    bool hasPose = false;
    uint64_t activation = 0;
};

/// A camera circling its target: `XAxisValue` is the horizontal angle in degrees around it.
class FreeLookCamera : public VirtualCamera {
public:
    float XAxisValue = 0;  ///< degrees around the target, 0 = behind it looking along +z
    float Radius = 12;     ///< metres from the target on the ground plane
    float Height = 8;      ///< metres above the target

    void ComputeRawPose(float deltaTime, Vector3& position, Quaternion& rotation) override;

    template <class V>
    void VisitFields(V& visit) {
        VirtualCamera::VisitFields(visit);
        visit("XAxisValue", XAxisValue);
        visit("Radius", Radius);
        visit("Height", Height);
    }
};

}  // namespace Engine
