#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/TextAnchor.h"
#include "platform/ui/layout/LayoutElementSource.h"

namespace Engine {

/// Space kept free inside a layout's rectangle, canvas units.
struct RectPadding {
    float Left = 0;    ///< canvas units, >= 0
    float Right = 0;   ///< canvas units, >= 0
    float Top = 0;     ///< canvas units, >= 0
    float Bottom = 0;  ///< canvas units, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Left", Left);
        visit("Right", Right);
        visit("Top", Top);
        visit("Bottom", Bottom);
    }
};

/// Places its active children in a row or a column, first child at the left or the top. A child's size
/// along an axis is its own unless the layout controls that axis, then it is what the child asks for (its
/// preferred size, growing into leftover space by its flexible share; force-expand gives every child a
/// share of at least 1). Runs when the layout is rebuilt: every frame before drawing, or at once through
/// `LayoutRebuilder::ForceRebuildLayoutImmediate`.
class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
public:
    RectPadding Padding;   ///< space kept free inside the rectangle
    float Spacing = 0.0f;  ///< gap between neighbouring children, canvas units, any value
    TextAnchor ChildAlignment =
        TextAnchor::UpperLeft;           ///< where the children sit when they do not fill the space
    bool ChildControlWidth = true;       ///< the layout sets the children's widths
    bool ChildControlHeight = true;      ///< the layout sets the children's heights
    bool ChildForceExpandWidth = true;   ///< children share leftover width
    bool ChildForceExpandHeight = true;  ///< children share leftover height

    template <class V>
    void VisitFields(V& visit) {
        visit("Padding", Padding);
        visit("Spacing", Spacing);
        visit("ChildAlignment", ChildAlignment);
        visit("ChildControlWidth", ChildControlWidth);
        visit("ChildControlHeight", ChildControlHeight);
        visit("ChildForceExpandWidth", ChildForceExpandWidth);
        visit("ChildForceExpandHeight", ChildForceExpandHeight);
    }

    virtual bool IsVertical() const = 0;

    /// What the row or column needs: the children's sizes plus padding and spacing.
    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;
    /// Its settings: the sizes it gives come from its children, which add their own.
    void AddLayoutInputs(LayoutInputs& inputs) const override;
    /// Sizes and places the children along one axis.
    void SetLayoutAlong(RectAxis axis);

private:
    struct ChildSizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };

    /// The active children it places, in order, into a buffer it keeps.
    const std::vector<RectTransform*>& LayoutChildren() const;
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    float PaddingAlong(int axis) const;
    float AlignmentAlong(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float OwnSize(int axis) const;
    const RectTransform* OwnRectTransform() const { return ownRect.Of(*this); }

    Engine::OwnRect ownRect;
    mutable std::vector<RectTransform*> children;  // reused by every pass
};

}  // namespace Engine
