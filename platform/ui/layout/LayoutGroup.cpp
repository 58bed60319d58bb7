/*
 * Measures and places children in a row or column, one axis at a time, with axis 0 horizontal and
 * 1 vertical. Measuring sums the children along the row or column and takes the largest across it.
 * Placing starts from those totals, then gives each child a slot by squeezing between minimum and
 * preferred size or by sharing out the surplus. Both passes gather the children into one reused
 * buffer, so the order of calls matters.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutUtility.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"

namespace Engine {

TOWNHOLD_COMPONENT(HorizontalLayoutGroup);
TOWNHOLD_COMPONENT(VerticalLayoutGroup);

namespace {

RectAxis AxisOf(int axis) {
    return axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
}

/// Children hang from the parent's top-left corner; x grows to the right, y downwards.
void PlaceChild(RectTransform& child, int axis, float position, float size) {
    // With both anchors on one point, the size delta is the child's full size and can be set
    // directly.
    child.SetAnchorMin(Vector2::Up());
    child.SetAnchorMax(Vector2::Up());
    Vector2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.AnchoredPosition();
    const float pivot = child.Pivot()[axis];
    // The anchored position is that of the pivot. Position 10, size 40 and pivot 0.25 give 20
    // across, but -10 - 30 = -40 down, since the pivot counts from the bottom.
    anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetAnchoredPosition(anchored);
}

}  // namespace

const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
    // Each call refills the same buffer, so a loop over the result must not call this again on the
    // same group.
    children.clear();
    const RectTransform* own = OwnRectTransform();
    if (own == nullptr) {
        return children;
    }
    for (RectTransform* rect : own->ChildRects()) {
        if (rect->GetObject().IsActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*rect)) {
            children.push_back(rect);
        }
    }
    return children;
}

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutInputs& inputs) const {
    inputs.Add(IsVertical());
    inputs.Add(Padding.Left);
    inputs.Add(Padding.Right);
    inputs.Add(Padding.Top);
    inputs.Add(Padding.Bottom);
    inputs.Add(Spacing);
    inputs.Add(static_cast<int>(ChildAlignment));
    inputs.Add(ChildControlWidth);
    inputs.Add(ChildControlHeight);
    inputs.Add(ChildForceExpandWidth);
    inputs.Add(ChildForceExpandHeight);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform& child, int axis) const {
    const bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    ChildSizes sizes;
    if (controlSize) {
        const LayoutSizes asked = LayoutUtility::GetSizes(child, AxisOf(axis));
        sizes.min = asked.Min;
        sizes.preferred = asked.Preferred;
        sizes.flexible = asked.Flexible;
    } else {
        // A child the layout does not size has equal minimum and preferred sizes, so squeezing
        // leaves its slot alone.
        sizes.min = child.SizeDelta()[axis];
        sizes.preferred = sizes.min;
    }
    if (forceExpand) {
        sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    }
    return sizes;
}

float HorizontalOrVerticalLayoutGroup::PaddingAlong(int axis) const {
    return axis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
}

float HorizontalOrVerticalLayoutGroup::AlignmentAlong(int axis) const {
    const int anchor = static_cast<int>(ChildAlignment);
    // Anchors are numbered three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 across and 5 / 3
    // = 1 gives 0.5 down.
    return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    // With size 200, padding 10 on both sides and 100 required, the surplus is 80 and centred
    // children start at 10 + 40 = 50. A negative surplus moves the start back instead, except at
    // alignment 0.
    const float surplus = OwnSize(axis) - (requiredWithoutPadding + PaddingAlong(axis));
    return (axis == 0 ? Padding.Left : Padding.Top) + surplus * AlignmentAlong(axis);
}

float HorizontalOrVerticalLayoutGroup::OwnSize(int axis) const {
    const RectTransform* rect = OwnRectTransform();
    return rect != nullptr ? rect->Rect().Size()[axis] : 0.0f;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::LayoutSizesAlong(RectAxis rectAxis) const {
    const int axis = static_cast<int>(rectAxis);
    // True when this axis runs across the children's direction, such as the width of a column.
    const bool across = IsVertical() != (axis == 1);
    const float padding = PaddingAlong(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    const std::vector<RectTransform*>& children = LayoutChildren();
    for (const RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (across) {
            totalMin = Mathf::Max(sizes.min + padding, totalMin);
            totalPreferred = Mathf::Max(sizes.preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + Spacing;
            totalPreferred += sizes.preferred + Spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop adds one gap per child, one more than lies between them: three children of 20
        // with spacing 5 make 75, less 5 is 70.
        totalMin -= Spacing;
        totalPreferred -= Spacing;
    }
    // Raising the preferred total to the minimum keeps the range used for squeezing from being
    // negative.
    return {totalMin, Mathf::Max(totalMin, totalPreferred), totalFlexible};
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlong(RectAxis rectAxis) {
    const int axis = static_cast<int>(rectAxis);
    const bool across = IsVertical() != (axis == 1);
    const bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const float size = OwnSize(axis);
    const float alignment = AlignmentAlong(axis);
    // The totals first: they fill the same buffer of children.
    const LayoutSizes totals = across ? LayoutSizes{} : LayoutSizesAlong(rectAxis);
    const std::vector<RectTransform*>& children = LayoutChildren();

    if (across) {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            const ChildSizes sizes = SizesOf(*child, axis);
            // A flexible child may fill the inner space, others stop at their preferred size. With
            // size 100, inner 80, minimum 20 and preferred 50, the slot is 80 or 50.
            const float required =
                Mathf::Clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = StartOffset(axis, required);
            if (controlSize) {
                PlaceChild(*child, axis, start, required);
            } else {
                const float own = child->SizeDelta()[axis];
                // The child keeps its own size and is aligned within the slot: 30 in a slot of 80,
                // centred, moves in by 25.
                PlaceChild(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }

    float position = axis == 0 ? Padding.Left : Padding.Top;
    float flexibleUnit = 0.0f;
    const float surplus = size - totals.Preferred;
    if (surplus > 0.0f) {
        if (totals.Flexible == 0.0f) {
            // The preferred total already holds the padding and StartOffset adds it again, so it
            // is taken off first.
            position = StartOffset(axis, totals.Preferred - PaddingAlong(axis));
        } else if (totals.Flexible > 0.0f) {
            // A surplus of 60 over weights 1 and 2 gives a unit of 20, so the children grow by 20
            // and 40.
            flexibleUnit = surplus / totals.Flexible;
        }
    }
    // Between the minimum and the preferred total, every child gets the same share of its own range.
    float squeeze = 0.0f;
    // Equal totals would divide by zero. Otherwise a size of 80 between 60 and 100 gives 0.5, and
    // any size past the preferred total gives 1.
    if (totals.Min != totals.Preferred) {
        squeeze = Mathf::Clamp01((size - totals.Min) / (totals.Preferred - totals.Min));
    }
    for (RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        const float childSize =
            Mathf::Lerp(sizes.min, sizes.preferred, squeeze) + sizes.flexible * flexibleUnit;
        if (controlSize) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            const float own = child->SizeDelta()[axis];
            PlaceChild(*child, axis, position + (childSize - own) * alignment, own);
        }
        // Steps by the slot, not the child's own size, so the next child starts after the whole
        // slot.
        position += childSize + Spacing;
    }
}

}  // namespace Engine
