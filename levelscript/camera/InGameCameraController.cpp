/*
 * Follows the player's input target with one pooled virtual camera at a time. Start subscribes to
 * input changes and passes the present target through the same handler. For a new target the
 * handler releases the old camera to the level pool, chooses a template, pops a camera made from
 * it and aims that camera and its modules. The shared state is currentCamera: it is cleared first
 * on release and set only after a successful pop, so null means that no gameplay camera is in use.
 */
#include "levelscript/camera/InGameCameraController.h"

#include <string>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/PopWithComponent.h"
#include "levelscript/camera/ICameraModule.h"
#include "levelscript/camera/ICameraTarget.h"
#include "levelscript/camera/ICameraTemplateTarget.h"
#include "levelscript/camera/InGameCameraOptionsConfig.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {
namespace {

// Looked up at each use instead of being cached, and null when there is no level context, so
// callers must check it.
Shared::ObjectsPool* LevelPool() {
    return InGameContext::Current != nullptr ? InGameContext::Current->ObjectsPool : nullptr;
}

const InGameCameraOptionsConfig* Options() {
    return Game::GameConfig != nullptr ? Game::GameConfig->InGameCameraOptionsConfig : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(InGameCameraController);

void InGameCameraController::Awake() {
    cameraBrain = Engine::Find::FirstObjectOfType<Engine::CameraBrain>();
}

void InGameCameraController::Start() {
    UserInputController* input =
        InGameContext::Current != nullptr ? InGameContext::Current->UserInputController : nullptr;
    userInputController = input;
    if (input == nullptr) {
        return;
    }
    input->OnChange.Subscribe(
        this, [this](const UserInputController::InputTargetInfo& info) { OnInputTargetChanged(info); });
    // The subscription covers later changes; this call covers a target that was already set before
    // it.
    OnInputTargetChanged(input->CurrentInputTargetInfo());
}

void InGameCameraController::OnDestroy() {
    // The input controller may be gone before this component, so it is reached through the Ref.
    // Removing the handler matters because the lambda captures this.
    if (UserInputController* input = userInputController.Get()) {
        input->OnChange.UnsubscribeAll(this);
    }
}

void InGameCameraController::OnInputTargetChanged(const UserInputController::InputTargetInfo& info) {
    Engine::SceneObject* root = info.RootSceneObject.Get();
    if (Engine::VirtualCamera* camera = currentCamera.Get()) {
        const Engine::Transform* followed = camera->Follow();
        // A repeated report of the root already followed keeps its camera, which avoids a trip
        // through the pool and a visible restart.
        if (followed != nullptr && root != nullptr && &followed->GetObject() == root) {
            return;
        }
    }
    ReleaseCurrentCamera();
    if (root == nullptr) {
        return;
    }
    SetUpCamera(ChooseTemplate(*root, info.CarInputProvider.Get() != nullptr), *root);
}

void InGameCameraController::ReleaseCurrentCamera() {
    Engine::VirtualCamera* camera = currentCamera.Get();
    // Cleared before the early return and before the push, so the field does not go on naming a
    // camera that another user of the pool may receive.
    currentCamera = nullptr;
    if (camera == nullptr) {
        return;
    }
    // Follow, priority and modules are undone before the push, because a pooled camera can be
    // popped again for another object and would bring its old target along. Priority drops from
    // 100 to 0, so it no longer competes with the next gameplay camera.
    camera->SetFollow(nullptr);
    camera->Priority = MIN_PRIORITY;
    for (ICameraModule* module : camera->GetObject().GetComponents<ICameraModule>()) {
        module->Reset();
    }
    if (Shared::ObjectsPool* pool = LevelPool()) {
        pool->Push(&camera->GetObject());
    }
}

const Engine::Template* InGameCameraController::ChooseTemplate(const Engine::SceneObject& root,
                                                               bool drivesCar) const {
    const InGameCameraOptionsConfig* options = Options();
    const Engine::Template* chosen = nullptr;
    if (options != nullptr) {
        chosen = drivesCar ? options->DefaultCarCameraTemplate : options->DefaultUnitCameraTemplate;
    }
    // An ICameraTemplateTarget whose template is null leaves the default in place. Without options
    // and without an own template the result is null, which SetUpCamera accepts.
    if (const auto* own = root.GetComponent<ICameraTemplateTarget>()) {
        if (const Engine::Template* ownTemplate = own->CameraTemplate()) {
            chosen = ownTemplate;
        }
    }
    return chosen;
}

void InGameCameraController::SetUpCamera(const Engine::Template* source, Engine::SceneObject& root) {
    // The starting view is switched off as soon as there is a target, even if the pop below then
    // fails; losing the target later does not switch it on again.
    if (Engine::VirtualCamera* initial = initialCamera.Get()) {
        initial->GetObject().SetActive(false);
    }
    Shared::ObjectsPool* pool = LevelPool();
    if (pool == nullptr) {
        return;
    }
    // No template at all is the pool's error to report ("null prefab").
    const Engine::Quaternion rotation =
        source != nullptr ? source->RootRotation() : Engine::Quaternion::Identity();
    Engine::VirtualCamera* camera = Shared::PopWithComponent<Engine::VirtualCamera>(
        *pool,
        [source](const Engine::SceneObject&) {
            return "[InGameCameraController] The camera template '" + source->Path() +
                   "' has no virtual camera";
        },
        source, &GetTransform(), Engine::Vector3(), rotation);
    // A failed pop leaves currentCamera null, so the next input change starts from a clean slate.
    if (camera == nullptr) {
        return;
    }
    // The root is followed unless its ICameraTarget supplies a transform; the modules below
    // receive the object chosen here, not always the root.
    Engine::SceneObject* followed = &root;
    if (const auto* target = root.GetComponent<ICameraTarget>()) {
        if (Engine::Transform* transform = target->CameraTargetTransform()) {
            followed = &transform->GetObject();
        }
    }
    currentCamera = camera;
    camera->SetFollow(&followed->GetTransform());
    camera->Priority = MAX_PRIORITY;
    for (ICameraModule* module : camera->GetObject().GetComponents<ICameraModule>()) {
        module->SetTarget(followed);
    }
}

}  // namespace MainProject
