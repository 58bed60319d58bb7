#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/TextAnchor.h"
#include "platform/ui/layout/LayoutElementSource.h"

namespace Engine {

/// A line or block of UTF-8 text, in the graphic's colour. It works on a canvas and also as a plain label
/// on a world object.
class Text : public Graphic, public ILayoutElement {
public:
    float FontSize = 14.0f;                        ///< height of a line, canvas units, > 0
    TextAnchor Alignment = TextAnchor::UpperLeft;  ///< where the text sits in its rectangle

    const std::string& GetText() const { return text; }
    /// Setting the same text again is no change (the layout does not run for it).
    void SetText(std::string value);

    template <class V>
    void VisitFields(V& visit) {
        Graphic::VisitFields(visit);
        visit("Text", text);
        visit("FontSize", FontSize);
        visit("Alignment", Alignment);
    }

    /// A rough measure without a font: each character half the font size wide, each line one font size high.
    float PreferredWidth() const;
    float PreferredHeight() const;

    bool DrawsContent() const override { return true; }
    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;
    void AddLayoutInputs(LayoutInputs& inputs) const override;

private:
    std::string text;
    uint64_t textVersion = 0;  ///< moves with every change of the text, so the layout need not measure it
};

}  // namespace Engine
