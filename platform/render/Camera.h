#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Geometry.h"
#include "platform/core/math/Matrix4x4.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// A perspective view into the world from its object's position and rotation: camera space looks down +z
/// with y up and x right. Viewport points run 0..1 over the camera's part of the screen, screen points are
/// pixels; both have their origin at the bottom-left and carry the depth in front of the camera as z.
class Camera : public Component {
public:
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float DEFAULT_NEAR_CLIP = 0.3f;
    static constexpr float DEFAULT_FAR_CLIP = 1000.0f;

    bool IsMain = false;  ///< the level's main camera, the one `Main()` returns; true or false
    float FieldOfView = DEFAULT_FIELD_OF_VIEW;  ///< vertical view angle, degrees, (0, 180)
    float NearClip = DEFAULT_NEAR_CLIP;  ///< distance of the near plane, world units, > 0 and < FarClip
    float FarClip = DEFAULT_FAR_CLIP;    ///< distance of the far plane, world units, > NearClip
    float ViewportX = 0;                 ///< left edge of the viewport, fraction of the screen width, 0..1
    float ViewportY = 0;                 ///< bottom edge of the viewport, fraction of the screen height, 0..1
    float ViewportWidth = 1;             ///< viewport width, fraction of the screen width, 0..1
    float ViewportHeight = 1;            ///< viewport height, fraction of the screen height, 0..1
    Color BackgroundColor = Color::Black();  ///< what the viewport is cleared to, linear RGBA 0..1
    int Depth = 0;  ///< draw order among cameras, lower draws first, any whole number

    template <class V>
    void VisitFields(V& visit) {
        visit("IsMain", IsMain);
        visit("FieldOfView", FieldOfView);
        visit("NearClip", NearClip);
        visit("FarClip", FarClip);
        visit("ViewportX", ViewportX);
        visit("ViewportY", ViewportY);
        visit("ViewportWidth", ViewportWidth);
        visit("ViewportHeight", ViewportHeight);
        visit("BackgroundColor", BackgroundColor);
        visit("Depth", Depth);
    }

    ~Camera() override;

    /// The first enabled camera on an active object that is marked `IsMain`; null when there is none.
    static Camera* Main();
    /// Cameras that are enabled on active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllEnabled();

    /// The normalised viewport as authored.
    Rect ViewportRect() const;
    /// The viewport in whole screen pixels from the bottom-left, clipped to the screen.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// Width over height of the viewport in pixels; the screen's when the viewport is empty.
    float Aspect() const;

    /// World to camera space, from the position and rotation only (scale does not stretch the view).
    Matrix4x4 WorldToCameraMatrix() const;
    /// Camera space to clip space, in the OpenGL range (-1..1 on every axis, w the depth).
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// `viewport.z` is the depth in front of the camera of the point wanted.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// From the near plane away from the camera; the z of the point is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Lens {
        float fieldOfView;
        float nearClip;
        float farClip;
    };
    /// The settings in use: the defaults stand in for bad values, even ones set after waking.
    Lens UsableLens() const;
    /// Half the view's width and height at a depth of one.
    Vector2 HalfExtentAtUnitDepth() const;
};

}  // namespace Engine
