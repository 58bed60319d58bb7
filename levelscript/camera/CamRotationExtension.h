#pragma once

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Ref.h"

namespace MainProject {

/// On a free-look camera: turns it a quarter circle around its target, smoothly, on request. It asks
/// for a turn to the right by itself every frame, so a camera carrying it swings right once.
class CamRotationExtension : public Engine::CameraExtension {
public:
    enum class RotationDirection { None = 0, Left = 1, Right = 2 };

    struct RotationRequest {
        RotationDirection Direction = RotationDirection::None;  ///< the turn under way
        float TargetRotation = 0;  ///< degrees of the camera's horizontal axis to reach
        bool Complete = false;     ///< within 1 degree of the target
    };

    /// A new direction aims a quarter circle from where the camera is now; the same one keeps its
    /// target; `None` drops the request.
    void RequestRotation(RotationDirection direction);
    const RotationRequest& Request() const { return _rotationRequest; }

    void OnCameraKnown(Engine::VirtualCamera& camera) override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("smoothTime", smoothTime);
        visit("maxSpeed", maxSpeed);
    }

private:
    static constexpr float QUARTER_TURN = 90;      // degrees per request
    static constexpr float COMPLETE_DISTANCE = 1;  // degrees from the target that count as there

    void HandleRotation();

    RotationRequest _rotationRequest;
    float _rotationVelocity = 0;  // degrees per second, the smoothing state
    Engine::Ref<Engine::FreeLookCamera> _vCam;
    float smoothTime = 0.3f;  // seconds to reach the target, about
    float maxSpeed = 10;      // degrees per second at most
};

}  // namespace MainProject
