/*
 * Reduces the competing size requests of an object's components to one minimum, preferred and
 * flexible size along an axis. GetSizes offers each enabled component's three sizes to three
 * separate picks, so one component can settle the minimum and another the preferred size.
 */
#include "platform/ui/layout/LayoutUtility.h"

#include <climits>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/ui/layout/LayoutElement.h"

namespace Engine {
namespace {

/// The value of the highest priority that gives one, the largest among equals.
struct Pick {
    float value = 0.0f;
    int priority = INT_MIN;

    void Offer(float candidate, int candidatePriority) {
        // A negative size means the component has no say, so it can't block a lower priority that
        // does give one.
        if (candidate < 0.0f) {
            return;
        }
        if (candidatePriority > priority) {
            priority = candidatePriority;
            value = candidate;
        } else if (candidatePriority == priority && candidate > value) {
            value = candidate;
        }
    }
};

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectAxis axis) {
    Pick min;
    Pick preferred;
    Pick flexible;
    for (const auto& [component, element] : rect.Parts().elements) {
        if (!component->IsEnabled()) {
            continue;
        }
        const LayoutSizes sizes = element->LayoutSizesAlong(axis);
        const int priority = element->LayoutPriority();
        min.Offer(sizes.Min, priority);
        preferred.Offer(sizes.Preferred, priority);
        flexible.Offer(sizes.Flexible, priority);
    }
    // With a minimum of 50 and a preferred size of 30, the caller gets 50 for both.
    return {min.value, Mathf::Max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const LayoutElement* element : rect.Parts().layoutElements) {
        if (element->IsEnabled() && element->IgnoreLayout) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
