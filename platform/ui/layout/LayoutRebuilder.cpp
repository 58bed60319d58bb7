#include "platform/ui/layout/LayoutRebuilder.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Engine {
namespace {

void Control(RectTransform& rect, RectAxis axis) {
    if (!rect.GetObject().IsActiveInHierarchy()) {
        return;
    }
    // An object's own size is settled before the layout on it places the children inside. Indexed
    // loops: the lists are the rectangle's cache, which stays put while nothing is added or removed.
    const RectTransform::LayoutParts& parts = rect.Parts();
    for (size_t i = 0; i < parts.fitters.size(); ++i) {
        if (parts.fitters[i]->IsEnabled()) {
            parts.fitters[i]->SetLayoutAlong(axis);
        }
    }
    for (size_t i = 0; i < parts.groups.size(); ++i) {
        if (parts.groups[i]->IsEnabled()) {
            parts.groups[i]->SetLayoutAlong(axis);
        }
    }
    const std::vector<RectTransform*>& children = rect.ChildRects();
    for (size_t i = 0; i < children.size(); ++i) {
        Control(*children[i], axis);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Control(root, RectAxis::Horizontal);
    Control(root, RectAxis::Vertical);
}

}  // namespace Engine
