/*
 * Decides at two points of the frame which interface trees need layout, and lays those out. Each
 * root canvas's tree is flattened into a list of values and compared with the list stored in the
 * canvas after its last layout. On a difference the rebuilder sets sizes, the canvas places its
 * rectangles, and a newly gathered list replaces the stored one. Anything that should trigger a
 * layout therefore has to be part of that list.
 */
#include "platform/ui/CanvasUpdate.h"

#include <vector>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/LayoutInputs.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace Engine {

TOWNHOLD_ENGINE_FACILITY(Canvas, &CanvasUpdate::Install, &CanvasUpdate::Reset);

namespace {

// Stays true through `Reset`, which leaves the frame loop subscriptions in place as well; a later
// `Install` then adds no second pair of handlers.
bool& Installed() {
    static bool installed = false;
    return installed;
}

const int SUBSCRIBER = 0;  // the address identifies this facility's handlers

// Runs on through `Reset`, so a measurement has to take the difference of two readings.
uint64_t treesLaidOut = 0;

// Reused every frame, so that a frame with nothing to lay out allocates nothing.
std::vector<Ref<Canvas>>& Roots() {
    static std::vector<Ref<Canvas>> roots;
    return roots;
}

LayoutInputs& Scratch() {
    static LayoutInputs inputs;
    return inputs;
}

}  // namespace

void CanvasUpdate::Install() {
    if (Installed()) {
        return;
    }
    Installed() = true;
    FrameLoop::Phase(FramePhase::PointerEvents).Subscribe(&SUBSCRIBER, [] {
        PlaceCanvases();
        PointerInput::ProcessFrame();
    });
    FrameLoop::Phase(FramePhase::Render).Subscribe(&SUBSCRIBER, [] { PrepareForDrawing(); });
}

void CanvasUpdate::Reset() {
    PointerInput::Reset();
}

void CanvasUpdate::PlaceCanvases() {
    LayOutChangedTrees();
}

void CanvasUpdate::PrepareForDrawing() {
    LayOutChangedTrees();
}

uint64_t CanvasUpdate::TreesLaidOut() {
    return treesLaidOut;
}

void CanvasUpdate::LayOutChangedTrees() {
    // The roots are gathered before any layout runs, so changes to the enabled list during layout
    // can't disturb the loop below. They are held as references because a canvas may be gone by
    // its turn.
    std::vector<Ref<Canvas>>& roots = Roots();
    roots.clear();
    for (Canvas* canvas : Canvas::AllEnabled()) {
        if (canvas->IsRootCanvas()) {
            roots.emplace_back(canvas);
        }
    }
    LayoutInputs& now = Scratch();
    for (const Ref<Canvas>& root : roots) {
        Canvas* canvas = root.Get();
        if (canvas == nullptr) {
            continue;
        }
        now.Clear();
        AddTreeInputs(*canvas, now);
        if (now == canvas->laidOut) {
            continue;
        }
        ++treesLaidOut;
        // Fitters and groups settle the sizes first; placing the rectangles afterwards uses those
        // results.
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetRectTransform());
        canvas->UpdateLayout();
        // Kept as the tree stands laid out, so that the next look finds no change.
        now.Clear();
        // Layout writes sizes and positions that are themselves in the list. Storing the list
        // gathered before it would make the tree look changed again at the next look.
        AddTreeInputs(*canvas, now);
        // The scratch list receives the canvas's old values here and is cleared before it is
        // filled again.
        canvas->laidOut.Swap(now);
    }
}

void CanvasUpdate::AddTreeInputs(Canvas& canvas, LayoutInputs& inputs) {
    inputs.Add(Screen::Width());
    inputs.Add(Screen::Height());
    inputs.Add(static_cast<int>(canvas.RenderMode));
    inputs.Add(static_cast<int>(canvas.ScaleMode));
    inputs.Add(canvas.ConstantScaleFactor);
    inputs.Add(canvas.ReferenceResolution);
    inputs.Add(canvas.MatchWidthOrHeight);
    inputs.Add(canvas.PlaneDistance);
    const Camera* camera = canvas.WorldCamera.Get();
    // Added even when null, so assigning, swapping or losing the camera counts as a change.
    inputs.Add(camera);
    if (camera != nullptr && canvas.RenderMode == CanvasRenderMode::ScreenSpaceCamera) {
        // A camera canvas follows its camera.
        const Transform& eye = camera->GetTransform();
        const Quaternion rotation = eye.Rotation();
        inputs.Add(eye.Position());
        inputs.Add(Vector3(rotation.x, rotation.y, rotation.z));
        inputs.Add(rotation.w);
        inputs.Add(camera->FieldOfView);
    }
    // Anyone else moving the root of a canvas over the screen is put right.
    const Transform& transform = canvas.GetTransform();
    const Quaternion rotation = transform.LocalRotation();
    inputs.Add(transform.LocalPosition());
    inputs.Add(Vector3(rotation.x, rotation.y, rotation.z));
    inputs.Add(rotation.w);
    inputs.Add(transform.LocalScale());
    // The root has no group above it within this tree, hence false.
    AddRectInputs(canvas.GetRectTransform(), false, inputs);
}

void CanvasUpdate::AddRectInputs(RectTransform& rect, bool placedByGroup, LayoutInputs& inputs) {
    // The address makes a replaced or reordered child show up even when its numbers equal those of
    // the one before.
    inputs.Add(&rect);
    inputs.Add(rect.GetObject().IsActiveInHierarchy());
    // As every frame did before it looked for changes: a position given from outside is taken over
    // against the shape it was given in.
    rect.AdoptOutsideMove();
    inputs.Add(rect.anchorMin);
    inputs.Add(rect.anchorMax);
    inputs.Add(rect.pivot);
    inputs.Add(rect.sizeDelta);
    if (placedByGroup) {
        // Only a layout group's children are put back where the group wants them.
        inputs.Add(rect.anchoredPosition);
    }
    const RectTransform::LayoutParts& parts = rect.Parts();
    for (const auto& [component, element] : parts.elements) {
        inputs.Add(component->IsEnabled());
        element->AddLayoutInputs(inputs);
    }
    for (const ContentSizeFitter* fitter : parts.fitters) {
        inputs.Add(fitter->IsEnabled());
        inputs.Add(static_cast<int>(fitter->HorizontalFit));
        inputs.Add(static_cast<int>(fitter->VerticalFit));
    }
    bool placesChildren = false;
    for (const HorizontalOrVerticalLayoutGroup* group : parts.groups) {
        // One enabled group is enough to make the children's positions part of the comparison.
        placesChildren = placesChildren || group->IsEnabled();
    }
    const std::vector<RectTransform*>& children = rect.ChildRects();
    // The count marks how many of the following entries belong to this level, which keeps trees of
    // different shape from producing the same list.
    inputs.Add(static_cast<uint64_t>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        AddRectInputs(*children[i], placesChildren, inputs);
    }
}

}  // namespace Engine
