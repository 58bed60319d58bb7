/*
 * Registers a function at launch that builds the camera section of the run report from the state
 * at the time it is called. It reads the main camera for the position and shake count, and the
 * current brain's live virtual camera for the followed object.
 */
#include "levelscript/camera/CameraReport.h"

#include "levelscript/camera/ShakeableCamera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

Engine::Json Vector(Engine::Vector3 value) {
    return Engine::Json::array({value.x, value.y, value.z});
}

void AddCameraReport() {
    Engine::RunReport::SetSection("camera", &CameraReportSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddCameraReport);

Engine::Json CameraReportSection() {
    const Engine::Camera* main = Engine::Camera::Main();
    // With no main camera the whole section is a null value, not an empty object.
    if (main == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    section["position"] = Vector(main->GetTransform().Position());
    const ShakeableCamera* shaker = main->GetObject().GetComponent<ShakeableCamera>();
    // A count of 0 can also mean that the camera has no shaker component.
    section["shakes"] = shaker != nullptr ? shaker->StartedShakes() : 0;
    // Stays null when nothing is followed; the follow position key is then absent, so readers must
    // test for it.
    section["follows"] = Engine::Json();
    const Engine::CameraBrain* brain = Engine::CameraBrain::Current();
    const Engine::VirtualCamera* live = brain != nullptr ? brain->ActiveVirtualCamera() : nullptr;
    if (live != nullptr && live->Follow() != nullptr) {
        section["follows"] = live->Follow()->GetObject().Name();
        section["followPosition"] = Vector(live->Follow()->Position());
    }
    return section;
}

}  // namespace MainProject
