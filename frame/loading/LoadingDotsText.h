#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}

namespace Shared::LoadingPart {

/// The "LOADING" label of the loading screen with a growing row of dots. It follows game time, so the
/// dots stand still while the game is paused.
class LoadingDotsText : public Engine::Component {
public:
    static constexpr const char* LOADING_KEY = "LOADING";

    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("text", text);
        visit("dotsCount", dotsCount);
        visit("delayBetweenDots", delayBetweenDots);
    }

private:
    Engine::Ref<Engine::Text> text;
    int dotsCount = 3;              // most dots shown, >= 0
    float delayBetweenDots = 0.3f;  // game seconds between two changes
    float lastDotsTime = 0;         // game seconds left until the next change
    int currentDotIndex = 0;        // dots shown now, 0..dotsCount
};

}  // namespace Shared::LoadingPart
