/*
 * Decides which canvas governs a UI tree and fits that root to the screen or a camera. CanvasAbove
 * finds the nearest enabled canvas among the ancestors and caches the answer; RootCanvas repeats
 * that to the top, and render mode, scale and event camera are then read from the root. Awake
 * corrects unusable settings, makes sure a rect exists and places the root. A shared list of
 * enabled canvases is kept by the enable and disable hooks.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiStructure.h"

namespace Engine {

TOWNHOLD_COMPONENT(Canvas);

namespace {

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Does nothing when the canvas is not listed, so the disable hook and the destructor can both call
// it.
void Forget(Canvas* canvas) {
    std::vector<Canvas*>& canvases = EnabledCanvases();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
}

}  // namespace

Canvas::Canvas() {
    UiStructure::Changed();
}

Canvas::~Canvas() {
    // Normally gone at its disable hook already; this covers a canvas freed without one.
    Forget(this);
    UiStructure::Changed();
}

bool Canvas::CanvasAboveStillValid() const {
    // Has to come first: `aboveSeen` holds raw canvas pointers that are read below, and a
    // destroyed canvas announces itself through UiStructure::Changed.
    if (aboveVersion != UiStructure::Version()) {
        return false;
    }
    const Transform* at = GetTransform().Parent();
    for (const auto& [object, components] : aboveChain) {
        // Stored entries are never null, so a chain that has become shorter fails the first
        // comparison before `at` is dereferenced. The component count reveals a canvas added to or
        // removed from an ancestor.
        if (at != object || at->GetObject().Components().size() != components) {
            return false;
        }
        at = at->Parent();
    }
    if (above == nullptr && at != nullptr) {
        return false;  // the search ran to the top, and the top has moved up since
    }
    for (const auto& [canvas, enabled] : aboveSeen) {
        if (canvas->IsEnabled() != enabled) {
            return false;
        }
    }
    return true;
}

// Searches from the parent upwards, so a canvas never finds itself. Along the way it records what
// the answer depends on: the ancestors passed, their component counts, and the enabled state of
// each canvas met.
Canvas* Canvas::CanvasAbove() const {
    if (CanvasAboveStillValid()) {
        return above;
    }
    aboveVersion = UiStructure::Version();
    above = nullptr;
    aboveChain.clear();
    aboveSeen.clear();
    for (const Transform* at = GetTransform().Parent(); at != nullptr && above == nullptr;
         at = at->Parent()) {
        aboveChain.emplace_back(at, at->GetObject().Components().size());
        for (const auto& component : at->GetObject().Components()) {
            if (auto* other = dynamic_cast<Canvas*>(component.get())) {
                // Disabled canvases are recorded too. If the parent's canvas is off and the
                // grandparent's is on, the grandparent's is the answer, but switching the parent's
                // on must void it.
                aboveSeen.emplace_back(other, other->IsEnabled());
                if (above == nullptr && other->IsEnabled()) {
                    above = other;
                }
            }
        }
    }
    return above;
}

const std::vector<Canvas*>& Canvas::AllEnabled() {
    return EnabledCanvases();
}

bool Canvas::IsRootCanvas() const {
    return CanvasAbove() == nullptr;
}

// Returns the canvas itself when no enabled canvas lies above it.
const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* next = root->CanvasAbove()) {
        root = next;
    }
    return *root;
}

CanvasRenderMode Canvas::EffectiveRenderMode() const {
    return RootCanvas().RenderMode;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (root.RenderMode == CanvasRenderMode::WorldSpace) {
        return 1.0f;
    }
    if (root.ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return root.ConstantScaleFactor > 0.0f ? root.ConstantScaleFactor : 1.0f;
    }
    const Vector2 reference = root.ReferenceResolution;
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f)) {
        return 1.0f;
    }
    // Blending in log space keeps a 2x wider and 2x lower screen at a scale of 1 for a match of 0.5.
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / reference.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / reference.y);
    // For a reference of 800x600 on a 1600x600 screen the logs are 1 and 0. A match of 0 gives a
    // scale of 2, a match of 1 gives 1, and 0.5 gives 2 to the power 0.5, about 1.41.
    const float blended = Mathf::Lerp(logWidth, logHeight, root.MatchWidthOrHeight);
    return std::exp2(blended);
}

// Overlay canvases use no camera. A camera canvas may also return null when none is assigned,
// while a world-space one falls back to the main camera.
Camera* Canvas::EventCamera() const {
    switch (EffectiveRenderMode()) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera:
            return RootCanvas().WorldCamera.Get();
        case CanvasRenderMode::WorldSpace:
            if (Camera* camera = RootCanvas().WorldCamera.Get()) {
                return camera;
            }
            return Camera::Main();
    }
    return nullptr;
}

// The screen measured in canvas units: 1600x1200 pixels at a scale of 2 is 800x600.
Vector2 Canvas::RootSize() const {
    const float scale = ScaleFactor();
    return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / scale;
}

// World-space canvases and those nested under an enabled canvas keep the rect they were given.
bool Canvas::DrivesRootRect() const {
    return RenderMode != CanvasRenderMode::WorldSpace && IsRootCanvas();
}

// Adds a RectTransform when the object has none, so a call can change the object's component list.
RectTransform& Canvas::GetRectTransform() {
    if (RectTransform* rect = ownRect.Of(*this)) {
        return *rect;
    }
    return GetObject().AddComponent<RectTransform>();
}

void Canvas::UpdateLayout() {
    GetRectTransform().UpdateSubtree();
}

void Canvas::Awake() {
    const std::string where = "Canvas on '" + GetObject().Name() + "': ";
    if (!(ConstantScaleFactor > 0.0f)) {
        Log::Error(where + "the constant scale factor is not positive, using 1");
        ConstantScaleFactor = 1.0f;
    }
    if (!(ReferenceResolution.x > 0.0f) || !(ReferenceResolution.y > 0.0f)) {
        Log::Error(where + "the reference resolution is not positive on both sides, using 800x600");
        ReferenceResolution = Vector2(800.0f, 600.0f);
    }
    if (!(PlaneDistance > 0.0f)) {
        Log::Error(where + "the plane distance is not positive, using 100");
        PlaneDistance = 100.0f;
    }
    // Must precede PlaceRoot, which only looks the rect up and returns if there is none.
    GetRectTransform();
    if (DrivesRootRect()) {
        PlaceRoot();
    }
}

void Canvas::OnEnable() {
    std::vector<Canvas*>& canvases = EnabledCanvases();
    // Keeps each canvas in the list once, even if the hook runs again.
    if (std::find(canvases.begin(), canvases.end(), this) == canvases.end()) {
        canvases.push_back(this);
    }
    UiStructure::Changed();
}

void Canvas::OnDisable() {
    Forget(this);
    UiStructure::Changed();
}

void Canvas::PlaceRoot() {
    RectTransform* rect = ownRect.Of(*this);
    if (rect == nullptr) {
        return;
    }
    const Vector2 size = RootSize();
    const float scale = ScaleFactor();
    rect->anchorMin = Vector2::Zero();
    rect->anchorMax = Vector2::Zero();
    rect->pivot = Vector2(0.5f, 0.5f);
    rect->sizeDelta = size;
    Transform& transform = GetTransform();
    const Camera* camera = RenderMode == CanvasRenderMode::ScreenSpaceCamera ? WorldCamera.Get() : nullptr;
    if (camera == nullptr) {
        // Size times scale is the screen in pixels, so this is its centre: 800x600 at a scale of 2
        // gives (800, 600). A camera canvas without a camera is placed this way too.
        const Vector2 centre = size * (0.5f * scale);
        transform.SetPosition(Vector3(centre.x, centre.y, 0.0f));
        transform.SetRotation(Quaternion::Identity());
        transform.SetLocalScale(Vector3(scale, scale, scale));
    } else {
        // Fills the camera's view at the plane distance.
        const Transform& eye = camera->GetTransform();
        const float distance = PlaneDistance > 0.0f ? PlaneDistance : 100.0f;
        // Height of the view at that distance. At 100 units and a 60 degree field of view it is
        // about 115.5, so a canvas 600 units high gets a scale of about 0.19.
        const float viewHeight = 2.0f * distance * Mathf::Tan(camera->FieldOfView * 0.5f * Mathf::Deg2Rad);
        const float unit = size.y > 0.0f ? viewHeight / size.y : 1.0f;
        transform.SetPosition(eye.Position() + eye.Forward() * distance);
        transform.SetRotation(eye.Rotation());
        transform.SetLocalScale(Vector3(unit, unit, unit));
    }
    // Read back after the world position is set, since a parent without a canvas may still offset
    // the root. The rect then agrees with the transform in x and y.
    const Vector3 local = transform.LocalPosition();
    rect->anchoredPosition = Vector2(local.x, local.y);
}

}  // namespace Engine
