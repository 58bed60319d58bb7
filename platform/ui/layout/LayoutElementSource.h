#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiStructure.h"
#include "platform/ui/layout/LayoutInputs.h"

namespace Engine {

/// What one component says about the size its object wants inside a layout. A value below 0 says nothing.
struct LayoutSizes {
    float Min = -1.0f;        ///< the least the object can be squeezed to, canvas units, or -1
    float Preferred = -1.0f;  ///< the size it asks for, canvas units, or -1
    float Flexible = -1.0f;   ///< its share of space left over, relative weight, or -1
};

/// A component with a say in its object's layout size (texts, images, layout groups, layout elements).
/// Where several have, the highest priority that gives a value wins, and among equals the largest value.
class ILayoutElement {
public:
    ILayoutElement() { UiStructure::Changed(); }
    ILayoutElement(const ILayoutElement&) { UiStructure::Changed(); }
    ILayoutElement& operator=(const ILayoutElement&) = default;
    virtual ~ILayoutElement() { UiStructure::Changed(); }
    virtual LayoutSizes LayoutSizesAlong(RectAxis axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
    /// What its say depends on, for telling whether the layout must run again; by default the sizes it
    /// gives. Types whose sizes are costly to work out add the settings they come from instead.
    virtual void AddLayoutInputs(LayoutInputs& inputs) const {
        for (const RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
            const LayoutSizes sizes = LayoutSizesAlong(axis);
            inputs.Add(sizes.Min);
            inputs.Add(sizes.Preferred);
            inputs.Add(sizes.Flexible);
        }
        inputs.Add(LayoutPriority());
    }
};

}  // namespace Engine
