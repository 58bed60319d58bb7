#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioEngine.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(AudioListener);

AudioListener::~AudioListener() {
    // Normally gone at its disable hook already; this covers a listener freed without one.
    AudioEngine::RemoveListener(*this);
}

AudioListener* AudioListener::Current() {
    return AudioEngine::CurrentListener();
}

void AudioListener::OnEnable() {
    AudioEngine::AddListener(*this);
}

void AudioListener::OnDisable() {
    AudioEngine::RemoveListener(*this);
}

}  // namespace Engine
