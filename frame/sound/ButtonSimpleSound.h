#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
}

namespace SoundPart {

class SoundEventConfig;

/// Plays a click sound on the game-wide interface receiver whenever the button on its object is clicked.
class ButtonSimpleSound : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("onClickSoundEvent", onClickSoundEvent);
    }

private:
    void OnClick();

    const SoundEventConfig* onClickSoundEvent = nullptr;
    Engine::Ref<Engine::Button> button;
};

}  // namespace SoundPart
