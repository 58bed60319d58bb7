/*
 * Resizes its own rectangle, one axis per call, to the minimum or preferred size LayoutUtility
 * reports for it. Creating or destroying a fitter also signals a change of the interface
 * structure.
 */
#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiStructure.h"
#include "platform/ui/layout/LayoutUtility.h"

namespace Engine {

TOWNHOLD_COMPONENT(ContentSizeFitter);

ContentSizeFitter::ContentSizeFitter() {
    UiStructure::Changed();
}

ContentSizeFitter::~ContentSizeFitter() {
    UiStructure::Changed();
}

void ContentSizeFitter::SetLayoutAlong(RectAxis axis) {
    const FitMode fit = axis == RectAxis::Horizontal ? HorizontalFit : VerticalFit;
    RectTransform* rect = ownRect.Of(*this);
    // An unconstrained axis returns before anything is measured, so one axis can fit while the
    // other keeps its size.
    if (fit == FitMode::Unconstrained || rect == nullptr) {
        return;
    }
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace Engine
