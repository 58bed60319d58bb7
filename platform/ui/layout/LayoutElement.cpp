/*
 * Hands the layout the three authored values of the axis asked for, passing negative ones on
 * unchanged as "no say".
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(LayoutElement);

LayoutSizes LayoutElement::LayoutSizesAlong(RectAxis axis) const {
    if (axis == RectAxis::Horizontal) {
        return {MinWidth, PreferredWidth, FlexibleWidth};
    }
    return {MinHeight, PreferredHeight, FlexibleHeight};
}

}  // namespace Engine
