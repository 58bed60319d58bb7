#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/LayoutInputs.h"

namespace Engine {

enum class CanvasRenderMode {
    ScreenSpaceOverlay = 0,  ///< drawn over everything, in screen pixels
    ScreenSpaceCamera = 1,   ///< placed in front of its camera, covering its view
    WorldSpace = 2,          ///< a rectangle in the world like any other object
};

/// How a canvas over the screen turns screen pixels into canvas units.
enum class CanvasScaleMode {
    ConstantPixelSize = 0,    ///< `ConstantScaleFactor` pixels per unit
    ScaleWithScreenSize = 1,  ///< the reference resolution, stretched to the screen by `MatchWidthOrHeight`
};

/// The root of an interface tree. A root canvas over the screen owns the rectangle of its object: it covers
/// the screen, `Screen::Width/Height` divided by the scale factor, and an overlay canvas lives in screen
/// pixels (its world corners are pixel positions). Canvases nested in another follow the outer one's mode and
/// scale and are drawn with it.
class Canvas : public Component {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;  ///< see `CanvasRenderMode`
    Ref<Camera>
        WorldCamera;  ///< the camera of a camera-space canvas, and of touches on a world canvas; may be empty
    float PlaneDistance = 100.0f;  ///< distance of a camera-space canvas from its camera, world units, > 0
    int SortingOrder = 0;  ///< draw and touch order among root canvases, higher on top, any whole number
    CanvasScaleMode ScaleMode = CanvasScaleMode::ConstantPixelSize;  ///< see `CanvasScaleMode`
    float ConstantScaleFactor = 1.0f;             ///< pixels per canvas unit with a constant pixel size, > 0
    Vector2 ReferenceResolution{800.0f, 600.0f};  ///< the layout's design size in canvas units, both > 0
    float MatchWidthOrHeight =
        0.0f;  ///< 0 scales with the screen width, 1 with its height, between blends, 0..1

    template <class V>
    void VisitFields(V& visit) {
        visit("RenderMode", RenderMode);
        visit("WorldCamera", WorldCamera);
        visit("PlaneDistance", PlaneDistance);
        visit("SortingOrder", SortingOrder);
        visit("ScaleMode", ScaleMode);
        visit("ConstantScaleFactor", ConstantScaleFactor);
        visit("ReferenceResolution", ReferenceResolution);
        visit("MatchWidthOrHeight", MatchWidthOrHeight);
    }

    Canvas();
    ~Canvas() override;

    /// Canvases enabled on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& AllEnabled();

    /// No enabled canvas above it.
    bool IsRootCanvas() const;
    /// The outermost canvas this one is part of (itself when it is a root).
    const Canvas& RootCanvas() const;
    /// The root's mode: nested canvases draw with their root.
    CanvasRenderMode EffectiveRenderMode() const;
    /// Screen pixels per canvas unit; the root's for a nested canvas, 1 in the world.
    float ScaleFactor() const;
    /// The camera that turns screen points into this canvas's space: none on an overlay (or a camera-space
    /// canvas without a camera), the world camera or else the main camera on a world canvas.
    Camera* EventCamera() const;
    /// Size of the root rectangle of a canvas over the screen, in canvas units.
    Vector2 RootSize() const;
    /// A root canvas not in the world owns its rectangle.
    bool DrivesRootRect() const;
    RectTransform& GetRectTransform();

    /// Places this canvas's tree: the root over the screen, then every rectangle below it.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    friend class CanvasUpdate;
    /// Puts a root canvas's own object over the screen or in front of its camera.
    void PlaceRoot();
    /// The nearest enabled canvas above, looked up again only when the objects above, their components
    /// or those canvases' switches changed.
    Canvas* CanvasAbove() const;
    bool CanvasAboveStillValid() const;

    OwnRect ownRect;
    mutable uint64_t aboveVersion = 0;
    mutable Canvas* above = nullptr;
    mutable std::vector<std::pair<const Transform*, size_t>>
        aboveChain;                                                 // objects searched, component counts
    mutable std::vector<std::pair<const Canvas*, bool>> aboveSeen;  // canvases met, enabled or not
    LayoutInputs laidOut;  ///< what the tree looked like when it was last laid out
};

}  // namespace Engine
