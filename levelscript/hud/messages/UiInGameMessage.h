#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace MainProject::UiPart {

/// A HUD message that slides in from the left edge, stays a moment and slides out again. It slides on
/// real time, so it still plays while the game is paused.
class UiInGameMessage : public Engine::Component {
public:
    /// Where the message rests while shown, anchored units.
    static constexpr float SHOWN_X = -2.0f;
    /// How far beyond its own width the message hides to the left, anchored units.
    static constexpr float HIDDEN_MARGIN = 16.0f;
    static constexpr float MOVE_DURATION = 0.25f;  ///< seconds of real time to slide in, and to slide out
    static constexpr float HOLD_DURATION = 2.0f;   ///< seconds of real time the message stays in place

    /// Slides the message in and out; `endCallback` (may be empty) gets the message once it is out.
    /// A slide still running is cut short at its end, without its callback.
    void Show(std::function<void(UiInGameMessage*)> endCallback);

    template <class V>
    void VisitFields(V& visit) {
        visit("moveRoot", moveRoot);
    }

protected:
    Engine::Ref<Engine::RectTransform> moveRoot;  ///< the rectangle that slides
};

}  // namespace MainProject::UiPart
