/*
 * Ties a button's click to a sound: `Start` finds the button on the same object and listens,
 * `OnDestroy` stops listening.
 */
#include "frame/sound/ButtonSimpleSound.h"

#include "frame/Game.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/controls/Button.h"

namespace SoundPart {

TOWNHOLD_COMPONENT(ButtonSimpleSound);

void ButtonSimpleSound::Start() {
    button = GetComponent<Engine::Button>();
    // Without a button the component stays idle.
    if (Engine::Button* target = button.Get()) {
        target->OnClick.AddListener(this, &ButtonSimpleSound::OnClick);
    }
}

void ButtonSimpleSound::OnDestroy() {
    // The button may be gone before this component.
    if (Engine::Button* target = button.Get()) {
        target->OnClick.RemoveListener(this, &ButtonSimpleSound::OnClick);
    }
}

void ButtonSimpleSound::OnClick() {
    // Looked up at each click; without a receiver the click is silent.
    if (SoundEventReceiver* receiver = Game::UiSoundEventReceiver) {
        receiver->Play(onClickSoundEvent);
    }
}

}  // namespace SoundPart
