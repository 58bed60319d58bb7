#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Geometry.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class Canvas;
class ContentSizeFitter;
class HorizontalOrVerticalLayoutGroup;
class ILayoutElement;
class LayoutElement;

/// The two axes of a rectangle, as layout and sizing calls name them.
enum class RectAxis { Horizontal = 0, Vertical = 1 };

/// Where an interface element sits inside its parent rectangle. Anchors are fractions of the parent's
/// rectangle, the pivot a fraction of the element's own. The object's transform position follows the layout:
/// every change here moves it, and a position set on the transform by anyone else (a tween, a pinned widget,
/// a re-parent that keeps the world pose) becomes the new anchored position. Before its first placement, a
/// transform already away from the origin keeps its place (an instance made at a given position); one at
/// the origin is placed by the authored anchored position.
///
/// The root rectangle of a canvas drawn over the screen is the canvas's: it covers the screen in canvas
/// units and its own fields are ignored.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    /// The pivot's offset from the anchors' reference point, in parent units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    /// The size beyond what the anchors span, in parent units.
    Vector2 SizeDelta() const;
    void SetSizeDelta(Vector2 value);
    /// The lower-left corner's offset from the lower-left anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    /// The upper-right corner's offset from the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    /// The rectangle in the object's own space: the pivot is the origin.
    Engine::Rect Rect() const;
    /// Lower-left, upper-left, upper-right, lower-right, in world space (screen pixels on an overlay canvas).
    void GetWorldCorners(Vector3 (&corners)[4]);
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    /// Keeps the anchors and changes the size delta so that the rectangle is `size` long on the axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// The rectangle of the parent object, or null when the parent has none.
    RectTransform* ParentRect() const;
    /// The canvas that owns this rectangle's root, when this is one (null otherwise).
    Canvas* DrivingCanvas() const;
    /// Brings the transforms from the canvas down to this rectangle up to date now.
    void ForceUpdate();
    /// Brings this rectangle's transform and everything below it up to date.
    void UpdateSubtree();
    /// The rectangles of the children, in child order (children without one are left out).
    const std::vector<RectTransform*>& ChildRects() const;

    /// The components on this object that shape the layout, looked up once and kept current.
    struct LayoutParts {
        std::vector<std::pair<const Component*, const ILayoutElement*>> elements;
        std::vector<ContentSizeFitter*> fitters;
        std::vector<HorizontalOrVerticalLayoutGroup*> groups;
        std::vector<const LayoutElement*> layoutElements;
    };
    const LayoutParts& Parts() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("AnchorMin", anchorMin);
        visit("AnchorMax", anchorMax);
        visit("Pivot", pivot);
        visit("AnchoredPosition", anchoredPosition);
        visit("SizeDelta", sizeDelta);
    }

    RectTransform();
    ~RectTransform() override;
    void Awake() override;

private:
    friend class Canvas;
    friend class CanvasUpdate;

    Vector2 ParentSize() const;
    /// Where in the parent's space the anchors put the pivot before the anchored position is added.
    Vector2 AnchorReference() const;
    bool MovedFromOutside() const;
    /// Takes over a position that someone else gave the transform.
    void AdoptOutsideMove();
    void AdoptSubtree();
    void WriteTransform();
    /// Puts the transform where the fields say, whatever it was.
    void Place();
    /// Runs a change of the fields that shape the rectangle, keeping the layout below it consistent.
    template <class Change>
    void Reshape(Change change);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 written;  ///< the local position this component last gave the transform
    bool hasWritten = false;

    /// Places the objects from the top down to `at`, looking each one up (above the linked rectangles).
    static void PlaceChainDownTo(Transform* at);
    /// Looks the parent's rectangle, the own canvas and the layout parts up again when the interface's
    /// components, this object's components, the parent or the parent's components changed.
    void RefreshLinks() const;
    mutable uint64_t linksVersion = 0;
    mutable const Transform* linkedParent = nullptr;
    mutable size_t linkedComponents = 0;
    mutable size_t linkedParentComponents = 0;
    mutable RectTransform* parentRect = nullptr;
    mutable Canvas* ownCanvas = nullptr;
    mutable LayoutParts parts;
    // The children as last looked at, with their component counts, and the rectangles among them.
    mutable uint64_t childrenVersion = 0;
    mutable std::vector<const Transform*> linkedChildren;
    mutable std::vector<size_t> linkedChildComponents;
    mutable std::vector<RectTransform*> childRects;
};

/// The rectangle on a component's own object, looked up again only when that may have changed.
class OwnRect {
public:
    RectTransform* Of(const Component& owner) const;

private:
    mutable RectTransform* rect = nullptr;
    mutable uint64_t version = 0;
    mutable size_t components = 0;
};

}  // namespace Engine
