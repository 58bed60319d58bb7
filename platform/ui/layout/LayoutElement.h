#pragma once

#include "platform/core/Component.h"
#include "platform/ui/layout/LayoutElementSource.h"

namespace Engine {

/// Overrides the sizes its object asks of a layout, or takes it out of the layout altogether. A value
/// below 0 leaves that size to the object's other components.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout = false;      ///< true: the layout above neither places nor counts this object
    float MinWidth = -1.0f;         ///< canvas units, or -1
    float MinHeight = -1.0f;        ///< canvas units, or -1
    float PreferredWidth = -1.0f;   ///< canvas units, or -1
    float PreferredHeight = -1.0f;  ///< canvas units, or -1
    float FlexibleWidth = -1.0f;    ///< relative weight of the leftover space, or -1
    float FlexibleHeight = -1.0f;   ///< relative weight of the leftover space, or -1
    int Priority = 1;  ///< beats the object's texts, images and layout groups (priority 0) when higher

    template <class V>
    void VisitFields(V& visit) {
        visit("IgnoreLayout", IgnoreLayout);
        visit("MinWidth", MinWidth);
        visit("MinHeight", MinHeight);
        visit("PreferredWidth", PreferredWidth);
        visit("PreferredHeight", PreferredHeight);
        visit("FlexibleWidth", FlexibleWidth);
        visit("FlexibleHeight", FlexibleHeight);
        visit("Priority", Priority);
    }

    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;
    int LayoutPriority() const override { return Priority; }
    void AddLayoutInputs(LayoutInputs& inputs) const override {
        inputs.Add(IgnoreLayout);
        ILayoutElement::AddLayoutInputs(inputs);
    }
};

}  // namespace Engine
