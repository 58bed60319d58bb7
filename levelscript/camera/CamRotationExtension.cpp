/*
 * Turns a free-look camera by aiming its horizontal axis a quarter circle away and easing towards
 * that angle each frame. Every update first requests a right turn and then moves the axis; the
 * stored direction keeps the repeated request from aiming again.
 */
#include "levelscript/camera/CamRotationExtension.h"

#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CamRotationExtension);

void CamRotationExtension::OnCameraKnown(Engine::VirtualCamera& camera) {
    // Any other kind of camera leaves the reference empty, and updates then do nothing.
    _vCam = dynamic_cast<Engine::FreeLookCamera*>(&camera);
}

void CamRotationExtension::Update() {
    if (!_vCam) {
        return;
    }
    RequestRotation(RotationDirection::Right);
    HandleRotation();
}

void CamRotationExtension::RequestRotation(RotationDirection direction) {
    if (direction == RotationDirection::None) {
        _rotationRequest = RotationRequest{};
        return;
    }
    Engine::FreeLookCamera* camera = _vCam.Get();
    // Without the direction test the target would move on with the camera every frame and never be
    // reached.
    if (camera == nullptr || direction == _rotationRequest.Direction) {
        return;
    }
    // Right lowers the axis value: from 30 degrees the target is -60.
    const float turn = direction == RotationDirection::Right ? -QUARTER_TURN : QUARTER_TURN;
    _rotationRequest.Direction = direction;
    _rotationRequest.TargetRotation = camera->XAxisValue + turn;
    _rotationRequest.Complete = false;
}

void CamRotationExtension::HandleRotation() {
    Engine::FreeLookCamera* camera = _vCam.Get();
    if (camera == nullptr || _rotationRequest.Direction == RotationDirection::None) {
        return;
    }
    camera->XAxisValue =
        Engine::Mathf::SmoothDampAngle(camera->XAxisValue, _rotationRequest.TargetRotation, _rotationVelocity,
                                       smoothTime, maxSpeed, Engine::Time::DeltaTime());
    // Completion leaves the direction set, so the axis keeps being held at the target.
    _rotationRequest.Complete =
        Engine::Mathf::Abs(camera->XAxisValue - _rotationRequest.TargetRotation) < COMPLETE_DISTANCE;
}

}  // namespace MainProject
