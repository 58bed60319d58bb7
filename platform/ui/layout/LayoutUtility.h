#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/layout/LayoutElementSource.h"

namespace Engine {

/// The sizes an object asks of the layout around it, from the components on it that have a say
/// (`ILayoutElement`): 0 where none gives a value.
class LayoutUtility {
public:
    /// All three at once; the preferred size is never below the minimum.
    static LayoutSizes GetSizes(const RectTransform& rect, RectAxis axis);
    static float GetMinSize(const RectTransform& rect, RectAxis axis) { return GetSizes(rect, axis).Min; }
    static float GetPreferredSize(const RectTransform& rect, RectAxis axis) {
        return GetSizes(rect, axis).Preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
        return GetSizes(rect, axis).Flexible;
    }
    /// An enabled layout element on the object says to leave it out.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace Engine
