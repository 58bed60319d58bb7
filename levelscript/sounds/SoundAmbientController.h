#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class AudioSource;
}

namespace MainProject {

/// The level's ambient sound source.
class SoundAmbientController : public Engine::Component {
public:
    /// The scene's ambient controller (the first found), else a new instance of the resource template
    /// "AmbientController-Default"; null when the game has no such template.
    static SoundAmbientController* GetOrCreate();

    /// The ambient source, set on the template; null when the level has none.
    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }

    template <class V>
    void VisitFields(V& visit) {
        visit("audioSource", audioSource);
    }

private:
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace MainProject
