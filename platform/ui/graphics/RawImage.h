#pragma once

#include "platform/ui/graphics/Graphic.h"

namespace Engine {

class Texture;

/// A whole texture on a canvas, drawn through the graphic's material (a scrolling background sets the
/// texture offset on a copy of it).
class RawImage : public Graphic {
public:
    const Engine::Texture* Texture = nullptr;  ///< what is drawn; empty: the material's main texture

    template <class V>
    void VisitFields(V& visit) {
        Graphic::VisitFields(visit);
        visit("Texture", Texture);
    }

    bool DrawsContent() const override { return true; }
};

}  // namespace Engine
