/*
 * Sets an object's size along one axis to the minimum or preferred size that `LayoutUtility`
 * reports for its rectangle.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/LayoutUtility.h"

namespace Engine {

TOWNHOLD_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::SetLayoutAlong(RectAxis axis) {
    const FitMode fit = axis == RectAxis::Horizontal ? HorizontalFit : VerticalFit;
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    // An unconstrained axis keeps its present size, so width and height can be fitted
    // independently.
    if (fit == FitMode::Unconstrained || rect == nullptr) {
        return;
    }
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace Engine
