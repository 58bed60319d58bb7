/*
 * Keeps the fill fraction in range and tells the layout what size the image asks for, from its
 * sprite and drawing type.
 */
#include "platform/ui/graphics/Image.h"

#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(Image);

float Image::FillAmount() const {
    // Clamped on reading too, because VisitFields can write the field without passing the setter.
    return Mathf::Clamp01(fillAmount);
}

void Image::SetFillAmount(float value) {
    fillAmount = Mathf::Clamp01(value);
}

LayoutSizes Image::LayoutSizesAlong(RectAxis axis) const {
    LayoutSizes sizes;
    sizes.Min = 0.0f;
    if (Sprite == nullptr) {
        sizes.Preferred = 0.0f;
        return sizes;
    }
    const bool horizontal = axis == RectAxis::Horizontal;
    if (Type == ImageType::Simple || Type == ImageType::Filled) {
        const Engine::Rect rect = Sprite->Rect();
        sizes.Preferred = horizontal ? rect.width : rect.height;
    } else {
        // Borders run left, bottom, right, top, so x + z is a width: 8 and 8 ask for 16.
        sizes.Preferred =
            horizontal ? Sprite->Border.x + Sprite->Border.z : Sprite->Border.y + Sprite->Border.w;
    }
    return sizes;
}

}  // namespace Engine
