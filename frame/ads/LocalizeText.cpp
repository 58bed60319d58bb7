#include "frame/ads/LocalizeText.h"

#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/graphics/Text.h"

namespace Shared {

TOWNHOLD_COMPONENT(LocalizeText);

void LocalizeText::Awake() {
    if (key.empty()) {
        return;
    }
    if (Engine::TavrelKit::isInitialized()) {
        Apply();
    } else {
        StartRoutine(WaitTavrelKit());
    }
}

Engine::Routine LocalizeText::WaitTavrelKit() {
    while (!Engine::TavrelKit::isInitialized()) {
        co_await Engine::WaitFrame{};
    }
    Apply();
}

// One text component serves the screen and the world alike, so the first one on the object is the one.
void LocalizeText::Apply() {
    if (Engine::Text* text = GetComponent<Engine::Text>()) {
        text->SetText(Engine::TavrelKit::getLocalizedString(key));
    }
}

}  // namespace Shared
