#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace SoundPart {

class MusicConfig;
class MusicController;

/// A scene's own music: when it starts, the run's music changes to it (the old clip fades out); when
/// it goes with its scene, the default music comes back, unless the game is quitting or another
/// changer's music plays by then.
class MusicChanger : public Engine::Component {
public:
    bool IsQuitting() const { return quitting; }

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("music", music);
        visit("defaultOnDestroy", defaultOnDestroy);
    }

private:
    const MusicConfig* music = nullptr;
    bool defaultOnDestroy = true;
    bool quitting = false;
    /// The run's music controller it changed; empty once that is gone (the run ending first).
    Engine::Ref<MusicController> changed;
};

}  // namespace SoundPart
