/*
 * Counts game time down and, at each expiry, rewrites the label with the localised word and the
 * next number of dots.
 */
#include "frame/loading/LoadingDotsText.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/graphics/Text.h"

namespace Shared::LoadingPart {

TOWNHOLD_COMPONENT(LoadingDotsText);

void LoadingDotsText::Update() {
    lastDotsTime -= Engine::Time::DeltaTime();
    if (lastDotsTime >= 0) {
        return;
    }
    lastDotsTime = delayBetweenDots;
    // With dotsCount 3 the row goes 1, 2, 3, 0, then 1 again; zero dots is a step too.
    currentDotIndex = currentDotIndex + 1 > dotsCount ? 0 : currentDotIndex + 1;
    if (Engine::Text* label = text.Get()) {
        label->SetText(Engine::TavrelKit::getLocalizedString(LOADING_KEY) +
                       std::string(static_cast<size_t>(currentDotIndex < 0 ? 0 : currentDotIndex), '.'));
    }
}

}  // namespace Shared::LoadingPart
