/*
 * Applies size fitters and layout groups to a tree of rectangles by recursion, parents before
 * children. The whole tree is walked once for widths and then once for heights, so a height that
 * depends on a width, such as that of wrapped text, can use the final one.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

void Control(RectTransform& rect, RectAxis axis) {
    SceneObject& object = rect.GetObject();
    if (!object.IsActiveInHierarchy()) {
        // Returning here also skips everything below the inactive object.
        return;
    }
    // An object's own size is settled before the layout on it places the children inside.
    for (ContentSizeFitter* fitter : object.GetComponents<ContentSizeFitter>()) {
        if (fitter->IsEnabled()) {
            fitter->SetLayoutAlong(axis);
        }
    }
    for (HorizontalOrVerticalLayoutGroup* group : object.GetComponents<HorizontalOrVerticalLayoutGroup>()) {
        if (group->IsEnabled()) {
            group->SetLayoutAlong(axis);
        }
    }
    for (Transform* child : rect.GetTransform().Children()) {
        // A child without a rectangle ends the descent, so rectangles deeper under it are not
        // reached.
        if (RectTransform* childRect = child->GetObject().GetComponent<RectTransform>()) {
            Control(*childRect, axis);
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Control(root, RectAxis::Horizontal);
    Control(root, RectAxis::Vertical);
}

void LayoutRebuilder::RebuildAll() {
    // Held as references, because laying out one canvas may run code that removes another.
    std::vector<Ref<Canvas>> roots;
    for (Canvas* canvas : Canvas::AllEnabled()) {
        if (canvas->IsRootCanvas()) {
            roots.emplace_back(canvas);
        }
    }
    for (const Ref<Canvas>& canvas : roots) {
        if (Canvas* live = canvas.Get()) {
            ForceRebuildLayoutImmediate(live->GetRectTransform());
        }
    }
}

}  // namespace Engine
