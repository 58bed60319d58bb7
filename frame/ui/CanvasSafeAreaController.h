#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Geometry.h"

namespace Engine {
class RectTransform;
}

namespace Shared::Helpers {

/// Insets interface rectangles by the unsafe margins of a phone's screen, converted into canvas units.
/// Desktop screens have no unsafe margins, so there it leaves the rectangles alone.
class CanvasSafeAreaController : public Engine::Component {
public:
    /// Raised, shielded from failing handlers, after every new layout.
    Engine::Event<> OnChange;

    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("safeAreas", safeAreas);
    }

private:
    void ApplySafeArea();

    std::vector<Engine::Ref<Engine::RectTransform>> safeAreas;  ///< the rectangles inset by the margins
    Engine::Rect lastSafeArea;  ///< the safe area last laid out, screen pixels; zero at creation
};

}  // namespace Shared::Helpers
