/*
 * Turns a scene object's pose and lens settings into view matrices, and converts points and rays
 * between world, viewport and screen space. World points pass through camera space to the viewport
 * and then to pixels, and the reverse path undoes each step. Both directions share the same half
 * extents and pixel rectangle, so they stay consistent. Lens values are checked on each use,
 * because the public fields can change at any time. Enabled cameras are also kept in one shared
 * list, from which the main camera is picked.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(Camera);

namespace {

// Points on the camera's own plane would divide by zero; this keeps their projection huge but finite.
constexpr float MIN_PROJECTED_DEPTH = 1e-6f;

// Holds plain pointers and owns no camera, so each one must leave the list before its memory goes.
// Being a local static, the list exists from its first use, whatever the start-up order.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Does nothing for a camera that is not listed, so the disable hook and the destructor can both
// call it.
void Forget(Camera* camera) {
    std::vector<Camera*>& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

Camera::~Camera() {
    // Normally gone at its disable hook already; this covers a camera freed without one.
    Forget(this);
}

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->IsMain) {
            return camera;
        }
    }
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop's iterators.
const std::vector<Camera*>& Camera::AllEnabled() {
    return EnabledCameras();
}

// Reports bad lens settings once and writes the usable ones back into the fields. A NaN is
// reported too, as it compares unequal to its replacement.
void Camera::Awake() {
    const Lens lens = UsableLens();
    std::string problems;
    if (lens.fieldOfView != FieldOfView) {
        problems += "field of view " + Number(FieldOfView) + " is outside (0, 180)";
    }
    if (lens.nearClip != NearClip || lens.farClip != FarClip) {
        problems += problems.empty() ? "" : ", ";
        problems += "clip planes " + Number(NearClip) + ".." + Number(FarClip) + " need 0 < near < far";
    }
    if (problems.empty()) {
        return;
    }
    Log::Error("Camera on '" + GetObject().Name() + "': " + problems + "; using the defaults for them");
    FieldOfView = lens.fieldOfView;
    NearClip = lens.nearClip;
    FarClip = lens.farClip;
}

void Camera::OnEnable() {
    std::vector<Camera*>& cameras = EnabledCameras();
    // Enabling twice keeps the camera's first place and adds no second entry.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
        cameras.push_back(this);
    }
}

void Camera::OnDisable() {
    Forget(this);
}

// The tests are written as negated ranges so that NaN, which fails every comparison, also gets the
// default. The order matters, as far is judged against the near value already settled. Near 5 with
// far 2 becomes 5..1000; near 2000 with far 100 first gets far 1000, which is still too close, so
// near falls back to 0.3.
Camera::Lens Camera::UsableLens() const {
    Lens lens{FieldOfView, NearClip, FarClip};
    if (!(lens.fieldOfView > 0.0f && lens.fieldOfView < 180.0f)) {
        lens.fieldOfView = DEFAULT_FIELD_OF_VIEW;
    }
    if (!(lens.nearClip > 0.0f && std::isfinite(lens.nearClip))) {
        lens.nearClip = DEFAULT_NEAR_CLIP;
    }
    if (!(lens.farClip > lens.nearClip && std::isfinite(lens.farClip))) {
        lens.farClip = DEFAULT_FAR_CLIP;
    }
    // A near plane beyond even the default far plane cannot be kept either.
    if (!(lens.farClip > lens.nearClip)) {
        lens.nearClip = DEFAULT_NEAR_CLIP;
    }
    return lens;
}

Rect Camera::ViewportRect() const {
    return Rect{ViewportX, ViewportY, ViewportWidth, ViewportHeight};
}

// Edges are clamped before the size is taken, so an x of -0.25 with a width of 0.5 leaves a
// quarter of the screen. Two cameras meeting at 0.5 on a 1001 pixel screen round the same edge and
// so share it. A negative authored size ends as an empty rectangle.
Rect Camera::PixelRect() const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // Rounding both edges (not the size) keeps cameras that tile the screen free of gaps and overlaps.
    const int left = Mathf::RoundToInt(Mathf::Clamp01(ViewportX) * width);
    const int right = Mathf::RoundToInt(Mathf::Clamp01(ViewportX + ViewportWidth) * width);
    const int bottom = Mathf::RoundToInt(Mathf::Clamp01(ViewportY) * height);
    const int top = Mathf::RoundToInt(Mathf::Clamp01(ViewportY + ViewportHeight) * height);
    return Rect{static_cast<float>(left), static_cast<float>(bottom),
                static_cast<float>(Mathf::Max(right - left, 0)),
                static_cast<float>(Mathf::Max(top - bottom, 0))};
}

int Camera::PixelWidth() const {
    return static_cast<int>(PixelRect().width);
}

int Camera::PixelHeight() const {
    return static_cast<int>(PixelRect().height);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    if (pixels.width > 0.0f && pixels.height > 0.0f) {
        return pixels.width / pixels.height;
    }
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // The rightmost matrix applies first: the camera's position moves to the origin, then its
    // rotation is undone. Swapping them would turn the offset as well.
    return Matrix4x4::Rotate(Quaternion::Inverse(transform.Rotation())) *
           Matrix4x4::Translate(-transform.Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const Lens lens = UsableLens();
    return Matrix4x4::Perspective(lens.fieldOfView, Aspect(), lens.nearClip, lens.farClip);
}

Vector2 Camera::HalfExtentAtUnitDepth() const {
    // The field of view is vertical, so the aspect ratio widens only x. At 90 degrees and an
    // aspect of 2 the result is (2, 1).
    const float halfHeight = Mathf::Tan(UsableLens().fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    float depth = local.z;
    if (Mathf::Abs(depth) < MIN_PROJECTED_DEPTH) {
        depth = Mathf::Sign(depth) * MIN_PROJECTED_DEPTH;
    }
    // Dividing by a negative depth mirrors points behind the camera, as the projection itself does.
    const Vector2 half = HalfExtentAtUnitDepth();
    // With half extents of 1, a camera-space point (1, 0, 2) lands at x = 0.5 + 0.5 * 1 / 2 =
    // 0.75. The z returned is the true depth, not the one adjusted for the division.
    return {0.5f + 0.5f * local.x / (depth * half.x), 0.5f + 0.5f * local.y / (depth * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtentAtUnitDepth();
    // Reverses WorldToViewportPoint: x = 0.75 at depth 2 with a half width of 1 gives (1.5 - 1) *
    // 1 * 2 = 1. At depth 0 every viewport point becomes the camera's own position.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x * viewport.z,
                        (viewport.y * 2.0f - 1.0f) * half.y * viewport.z, viewport.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

// Points outside the viewport are not clamped; they give values below 0 or above 1.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    // An empty viewport has no inside; everything maps to its corner.
    const float x = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The near distance is above zero after UsableLens. At zero this point would be the camera's
    // position and the ray would have no direction.
    const Vector3 onNearPlane = ViewportToWorldPoint({viewport.x, viewport.y, UsableLens().nearClip});
    return Ray(onNearPlane, onNearPlane - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace Engine
