#pragma once

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/Sprite.h"
#include "platform/ui/layout/LayoutElementSource.h"

namespace Engine {

enum class ImageType {
    Simple = 0,  ///< the sprite stretched over the rectangle
    Sliced = 1,  ///< the sprite's borders kept, its middle stretched
    Tiled = 2,   ///< the sprite repeated
    Filled = 3,  ///< only the part `FillAmount` uncovers
};

enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

/// A sprite on a canvas, tinted by the graphic's colour; filled images draw a bar or a pie of it.
class Image : public Graphic, public ILayoutElement {
public:
    const Engine::Sprite* Sprite = nullptr;  ///< what is drawn; empty draws the plain colour
    ImageType Type = ImageType::Simple;      ///< see `ImageType`
    Engine::FillMethod FillMethod =
        Engine::FillMethod::Radial360;  ///< how a filled image uncovers, see `FillMethod`
    int FillOrigin = 0;  ///< where the fill starts: 0 left/bottom for bars, 0..3 the corner or edge for pies
    bool FillClockwise = true;    ///< direction of a pie fill
    bool PreserveAspect = false;  ///< draw the sprite at its own aspect inside the rectangle

    /// The uncovered fraction of a filled image, 0..1.
    float FillAmount() const;
    /// Clamped to 0..1.
    void SetFillAmount(float value);

    template <class V>
    void VisitFields(V& visit) {
        Graphic::VisitFields(visit);
        visit("Sprite", Sprite);
        visit("Type", Type);
        visit("FillMethod", FillMethod);
        visit("FillOrigin", FillOrigin);
        visit("FillAmount", fillAmount);
        visit("FillClockwise", FillClockwise);
        visit("PreserveAspect", PreserveAspect);
    }

    bool DrawsContent() const override { return true; }
    /// A simple or filled image asks for its sprite's size; sliced and tiled ones for its borders.
    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;

private:
    float fillAmount = 1.0f;
};

}  // namespace Engine
