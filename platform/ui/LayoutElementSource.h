#pragma once

#include "platform/ui/RectTransform.h"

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
    virtual ~ILayoutElement() = default;
    virtual LayoutSizes LayoutSizesAlong(RectAxis axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace Engine
