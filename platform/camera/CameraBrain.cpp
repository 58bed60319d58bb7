/*
 * Runs the camera system's pass in the frame loop's camera phase. Each registered brain first
 * updates the active virtual cameras, then picks one by priority, so the pose it reads is this
 * frame's. It writes that pose, or a blend towards it, to its own transform and `Camera`. Enabling
 * and disabling maintain the shared list of brains, which `Reset` empties along with the impulses.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "platform/camera/CameraImpulse.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace Engine {
namespace {

// Allocated once and never freed, so the list can still be used by code that runs while the
// program shuts down.
std::vector<CameraBrain*>& Brains() {
    static auto* brains = new std::vector<CameraBrain*>;
    return *brains;
}

VirtualCamera* HighestPriority() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::AllActive()) {
        if (best == nullptr || camera->Priority > best->Priority ||
            (camera->Priority == best->Priority && camera->ActivationOrder() > best->ActivationOrder())) {
            best = camera;
        }
    }
    return best;
}

void UpdateAll() {
    static std::vector<CameraBrain*> brains;  // a copy, with its buffer kept from frame to frame
    // Iterating over the copy keeps the loop valid when an update switches a brain on or off.
    brains.assign(Brains().begin(), Brains().end());
    for (CameraBrain* brain : brains) {
        brain->UpdateCameras(Time::DeltaTime(), static_cast<float>(CameraImpulses::Now()));
    }
}

void Install() {
    FrameLoop::Phase(FramePhase::Cameras).Subscribe(&Brains(), [] { UpdateAll(); });
}

void Reset() {
    Brains().clear();
    CameraImpulses::Reset();
}

}  // namespace

TOWNHOLD_COMPONENT(CameraBrain);
TOWNHOLD_ENGINE_FACILITY(Cameras, &Install, &Reset);

void CameraBrain::OnEnable() {
    Brains().push_back(this);
}

void CameraBrain::OnDisable() {
    std::erase(Brains(), this);
}

// The brain enabled last wins; once it is disabled, the one enabled before it is current again.
CameraBrain* CameraBrain::Current() {
    return Brains().empty() ? nullptr : Brains().back();
}

void CameraBrain::UpdateCameras(float deltaTime, float noiseTime) {
    const auto& active = VirtualCamera::AllActive();
    updating.assign(active.begin(), active.end());
    for (VirtualCamera* camera : updating) {
        camera->UpdatePose(deltaTime, noiseTime);
    }
    Camera* output = GetComponent<Camera>();
    Transform& view = GetTransform();
    VirtualCamera* best = HighestPriority();
    if (best != live.Get()) {
        if (hasView && best != nullptr && DefaultBlend > 0) {
            // The blend starts from the view as it stands, so a switch in the middle of another
            // blend carries on without a jump. The first view, or a `DefaultBlend` of 0, cuts
            // instead.
            blendFromPosition = view.Position();
            blendFromRotation = view.Rotation();
            blendFromFieldOfView = output != nullptr ? output->FieldOfView : best->FieldOfView;
            blendLeft = blendLength = DefaultBlend;
        } else {
            blendLeft = 0;
        }
        live = best;
    }
    if (best == nullptr) {
        // Without an active camera the view stays where it was, and the next camera to go live
        // blends from there.
        return;
    }
    Vector3 position = best->FinalPosition();
    Quaternion rotation = best->FinalRotation();
    float fieldOfView = best->FieldOfView;
    if (blendLeft > 0) {
        blendLeft = std::max(0.0f, blendLeft - deltaTime);
        // `blendLength` is above 0 whenever `blendLeft` is, as they are set together. A quarter of
        // the way through, `SmoothStep` gives about 0.16 rather than 0.25, which is the slow
        // start.
        const float t = Mathf::SmoothStep(0, 1, 1 - blendLeft / blendLength);
        position = Vector3::Lerp(blendFromPosition, position, t);
        rotation = Quaternion::Slerp(blendFromRotation, rotation, t);
        fieldOfView = Mathf::Lerp(blendFromFieldOfView, fieldOfView, t);
    }
    view.SetPositionAndRotation(position, rotation);
    if (output != nullptr) {
        output->FieldOfView = fieldOfView;
    }
    hasView = true;
}

}  // namespace Engine
