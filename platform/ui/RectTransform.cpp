/*
 * Works out where interface rectangles sit from anchors, pivot, anchored position and size delta,
 * and writes the result into the x and y of their transforms. Setters that shape a rectangle go
 * through Reshape, which takes over outside moves in the subtree, changes the field and places the
 * subtree again. The last written position is kept, so a transform that differs from it counts as
 * moved by someone else. Parent, canvas, child and layout look-ups are cached and checked against
 * UiStructure's version, the hierarchy and component counts before each use.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiStructure.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Engine {

TOWNHOLD_COMPONENT(RectTransform);

namespace {

// Not clamped: a factor outside 0 to 1 lands beyond the two points.
Vector2 LerpPerAxis(Vector2 from, Vector2 to, Vector2 t) {
    return {from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y};
}

Vector2 PlanarPart(Vector3 value) {
    return {value.x, value.y};
}

constexpr int MAX_LINKED_DEPTH = 32;  // rectangles placed from one stack buffer; deeper ones recurse

}  // namespace

// Recurses to the root before doing any work, so objects are placed on the way back, parents
// first. Objects with neither a driving canvas nor a rectangle are passed over.
void RectTransform::PlaceChainDownTo(Transform* at) {
    if (at == nullptr) {
        return;
    }
    PlaceChainDownTo(at->Parent());
    SceneObject& object = at->GetObject();
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->DrivesRootRect()) {
        canvas->PlaceRoot();
    } else if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        rect->WriteTransform();
    }
}

RectTransform::RectTransform() {
    UiStructure::Changed();
}

RectTransform::~RectTransform() {
    // Other rectangles may hold this one in their caches; the new version makes them look it up
    // again before handing it out.
    UiStructure::Changed();
}

// A starting position away from the origin becomes the anchored position here; otherwise the
// authored one is applied.
void RectTransform::Awake() {
    if (DrivingCanvas() == nullptr) {
        WriteTransform();
    }
}

// An equal value returns early because Reshape walks everything below twice, once to adopt and
// once to place.
void RectTransform::SetAnchorMin(Vector2 value) {
    if (Vector2::ExactlyEqual(value, anchorMin)) {
        return;
    }
    Reshape([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (Vector2::ExactlyEqual(value, anchorMax)) {
        return;
    }
    Reshape([&] { anchorMax = value; });
}

void RectTransform::SetPivot(Vector2 value) {
    if (Vector2::ExactlyEqual(value, pivot)) {
        return;
    }
    Reshape([&] { pivot = value; });
}

// Answers for an outside move without adopting it: the result is what AdoptOutsideMove would
// store, but no field changes.
Vector2 RectTransform::AnchoredPosition() const {
    if (MovedFromOutside()) {
        return PlanarPart(GetTransform().LocalPosition()) - AnchorReference();
    }
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Only this object moves: what lies below is placed relative to it.
    anchoredPosition = value;
    // WriteTransform would be wrong here: it adopts an outside move first, which would overwrite
    // the value just assigned.
    Place();
}

Vector2 RectTransform::SizeDelta() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        return canvas->RootSize();
    }
    return sizeDelta;
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (Vector2::ExactlyEqual(value, sizeDelta)) {
        return;
    }
    Reshape([&] { sizeDelta = value; });
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(SizeDelta(), pivot);
}

// Moves the lower-left corner and leaves the upper-right one still. With position 0, size 100 and
// pivot 0.5 the offset is -50; setting -70 gives a difference of -20, so the size becomes 120 and
// the position -10, and the upper-right offset stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Reshape([&] {
        // The plain fields are current here, since Reshape has already adopted any outside move.
        const Vector2 offset = value - (anchoredPosition - Vector2::Scale(sizeDelta, pivot));
        sizeDelta -= offset;
        anchoredPosition += Vector2::Scale(offset, Vector2::One() - pivot);
    });
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(SizeDelta(), Vector2::One() - pivot);
}

// The mirror case: the position shifts by the pivot's share of the growth, so the lower-left
// corner stays where it was.
void RectTransform::SetOffsetMax(Vector2 value) {
    Reshape([&] {
        const Vector2 offset = value - (anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot));
        sizeDelta += offset;
        anchoredPosition += Vector2::Scale(offset, pivot);
    });
}

// Computed from fields up the parent chain, never from transforms, so it is right even before
// anything is placed. With a parent 400 wide, anchors 0.25 to 0.75 and size delta 100, the width
// is 200 + 100 = 300; pivot 0.5 puts the left edge at -150.
Engine::Rect RectTransform::Rect() const {
    Vector2 size;
    Vector2 origin = pivot;
    if (const Canvas* canvas = DrivingCanvas()) {
        size = canvas->RootSize();
        origin = {0.5f, 0.5f};
    } else {
        size = Vector2::Scale(ParentSize(), anchorMax - anchorMin) + sizeDelta;
    }
    return Engine::Rect{-origin.x * size.x, -origin.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Engine::Rect rect = Rect();
    const Vector2 min = rect.Min();
    const Vector2 max = rect.Max();
    corners[0] = Vector3(min.x, min.y, 0.0f);
    corners[1] = Vector3(min.x, max.y, 0.0f);
    corners[2] = Vector3(max.x, max.y, 0.0f);
    corners[3] = Vector3(max.x, min.y, 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
    // TransformPoint reads the transforms, which may lag behind the fields until they are placed.
    ForceUpdate();
    GetLocalCorners(corners);
    const Transform& transform = GetTransform();
    for (Vector3& corner : corners) {
        corner = transform.TransformPoint(corner);
    }
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int index = static_cast<int>(axis);
    // Solves the size formula of Rect for the size delta: for 250 units in a parent 400 wide with
    // anchors 0.25 to 0.75, it is 250 - 200 = 50.
    Reshape([&] { sizeDelta[index] = size - ParentSize()[index] * (anchorMax[index] - anchorMin[index]); });
}

RectTransform* RectTransform::ParentRect() const {
    RefreshLinks();
    return parentRect;
}

Canvas* RectTransform::DrivingCanvas() const {
    RefreshLinks();
    // Only the canvas pointer is cached; whether it drives the rectangle is asked each time.
    return ownCanvas != nullptr && ownCanvas->DrivesRootRect() ? ownCanvas : nullptr;
}

void RectTransform::ForceUpdate() {
    // From the top down, so that each step sees its parents already placed.
    RectTransform* chain[MAX_LINKED_DEPTH];
    int count = 0;
    RectTransform* above = this;
    // Collects from this rectangle upwards. In a chain of 40, the nearest 32 go into the buffer
    // and the recursive call places the 8 above them first.
    while (above != nullptr && count < MAX_LINKED_DEPTH) {
        chain[count++] = above;
        above = above->ParentRect();
    }
    if (above != nullptr) {
        above->ForceUpdate();
    } else {
        // The first object above without a rectangle: what lies above it is looked up object by object.
        PlaceChainDownTo(chain[count - 1]->GetTransform().Parent());
    }
    // The buffer holds the deepest rectangle first, so walking it backwards goes from the top
    // down.
    for (int i = count - 1; i >= 0; --i) {
        if (Canvas* canvas = chain[i]->DrivingCanvas()) {
            canvas->PlaceRoot();
        } else {
            chain[i]->WriteTransform();
        }
    }
}

// A child without a rectangle ends the walk on its branch: rectangles further below it are not
// reached.
void RectTransform::UpdateSubtree() {
    if (Canvas* canvas = DrivingCanvas()) {
        canvas->PlaceRoot();
    } else {
        WriteTransform();
    }
    for (RectTransform* rect : ChildRects()) {
        rect->UpdateSubtree();
    }
}

// The version alone does not cover a new parent or every added component, so the parent pointer
// and both component counts are compared too. The cached version starts at 0 and the shared one at
// 1, so the first call does the look-up.
void RectTransform::RefreshLinks() const {
    const Transform* parent = GetTransform().Parent();
    const size_t own = GetObject().Components().size();
    const size_t parentComponents = parent != nullptr ? parent->GetObject().Components().size() : 0;
    if (linksVersion == UiStructure::Version() && linkedParent == parent && linkedComponents == own &&
        linkedParentComponents == parentComponents) {
        return;
    }
    linksVersion = UiStructure::Version();
    linkedParent = parent;
    linkedComponents = own;
    linkedParentComponents = parentComponents;
    parentRect = parent != nullptr ? parent->GetObject().GetComponent<RectTransform>() : nullptr;
    ownCanvas = GetObject().GetComponent<Canvas>();
    parts.elements.clear();
    parts.fitters.clear();
    parts.groups.clear();
    parts.layoutElements.clear();
    for (const auto& component : GetObject().Components()) {
        Component* at = component.get();
        // The checks are independent, so one component can enter several lists. The pair keeps
        // both views of the object, sparing readers a cast back.
        if (const auto* element = dynamic_cast<const ILayoutElement*>(at)) {
            parts.elements.emplace_back(at, element);
        }
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(at)) {
            parts.fitters.push_back(fitter);
        }
        if (auto* group = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(at)) {
            parts.groups.push_back(group);
        }
        if (const auto* element = dynamic_cast<const LayoutElement*>(at)) {
            parts.layoutElements.push_back(element);
        }
    }
}

const RectTransform::LayoutParts& RectTransform::Parts() const {
    RefreshLinks();
    return parts;
}

// Children are compared one by one and in order, so a reordering rebuilds the list as well. The
// returned reference is the cache itself, which a later call may refill.
const std::vector<RectTransform*>& RectTransform::ChildRects() const {
    const std::vector<Transform*>& children = GetTransform().Children();
    // The sizes must match before the loop, which indexes the cached lists by the current child
    // count.
    bool same = childrenVersion == UiStructure::Version() && linkedChildren.size() == children.size();
    for (size_t i = 0; same && i < children.size(); ++i) {
        same = linkedChildren[i] == children[i] &&
               linkedChildComponents[i] == children[i]->GetObject().Components().size();
    }
    if (same) {
        return childRects;
    }
    childrenVersion = UiStructure::Version();
    linkedChildren.assign(children.begin(), children.end());
    linkedChildComponents.clear();
    childRects.clear();
    for (const Transform* child : children) {
        linkedChildComponents.push_back(child->GetObject().Components().size());
        if (RectTransform* rect = child->GetObject().GetComponent<RectTransform>()) {
            childRects.push_back(rect);
        }
    }
    return childRects;
}

// The owner is not part of the check, so one OwnRect must serve components of a single object
// only.
RectTransform* OwnRect::Of(const Component& owner) const {
    const size_t count = owner.GetObject().Components().size();
    if (version != UiStructure::Version() || components != count) {
        version = UiStructure::Version();
        components = count;
        rect = owner.GetObject().GetComponent<RectTransform>();
    }
    return rect;
}

// Without a parent rectangle the size is zero, so anchors add nothing and the size delta is the
// whole size.
Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->Rect().Size() : Vector2::Zero();
}

// The pivot picks the point between the anchors. In a parent 400 wide with a centred pivot,
// anchors 0.25 to 0.75 and own pivot 0 give -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return Vector2::Zero();
    }
    const Engine::Rect parentRect = parent->Rect();
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), LerpPerAxis(anchorMin, anchorMax, pivot));
}

// Only x and y count; a change of depth is not a move.
bool RectTransform::MovedFromOutside() const {
    if (DrivingCanvas() != nullptr) {
        return false;
    }
    const Vector3 local = GetTransform().LocalPosition();
    if (!hasWritten) {
        // Before the first placement a transform already away from the origin was placed on purpose
        // (an instance made at a given position); anything else takes the authored anchored position.
        return local.x != 0.0f || local.y != 0.0f;
    }
    return local.x != written.x || local.y != written.y;
}

void RectTransform::AdoptOutsideMove() {
    if (MovedFromOutside()) {
        const Vector2 local = PlanarPart(GetTransform().LocalPosition());
        anchoredPosition = local - AnchorReference();
        // Taken over once: a later change of the parent must not take it over again against the new shape.
        written = local;
        hasWritten = true;
    }
}

void RectTransform::AdoptSubtree() {
    AdoptOutsideMove();
    for (RectTransform* rect : ChildRects()) {
        rect->AdoptSubtree();
    }
}

// After an adoption Place arrives at the same spot again, so an object moved from outside stays
// put.
void RectTransform::WriteTransform() {
    AdoptOutsideMove();
    Place();
}

void RectTransform::Place() {
    if (DrivingCanvas() != nullptr) {
        return;
    }
    const Vector2 position = AnchorReference() + anchoredPosition;
    Transform& transform = GetTransform();
    // Read first so that the depth, which layout does not control, survives the write.
    Vector3 local = transform.LocalPosition();
    local.x = position.x;
    local.y = position.y;
    transform.SetLocalPosition(local);
    // Must follow every write, or the next check would take this placement for an outside move.
    written = position;
    hasWritten = true;
}

// Take a child anchored at 1 in a centred parent 400 wide, tweened to x 180. Its reference is 200,
// so it adopts -20; when the parent grows to 600 the reference is 300 and the child lands at 280.
// Adopted after the change, it would stay at 180 and lose the edge.
template <class Change>
void RectTransform::Reshape(Change change) {
    // Positions given from outside are taken over against the old shape, before it changes.
    AdoptSubtree();
    change();
    UpdateSubtree();
}

}  // namespace Engine
