#pragma once

#include "platform/ui/graphics/Graphic.h"

namespace Shared::Helpers {

/// A touch area that draws nothing: its rectangle takes touches and the window has no mesh to build.
class EmptyGraphic : public Engine::Graphic {
public:
    bool DrawsContent() const override { return false; }

    template <class V>
    void VisitFields(V& visit) {
        Engine::Graphic::VisitFields(visit);
    }
};

}  // namespace Shared::Helpers
