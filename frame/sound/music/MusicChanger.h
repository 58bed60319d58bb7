#pragma once

#include "platform/core/Component.h"

namespace SoundPart {

class MusicConfig;

/// Marks a scene's own music. The music of the whole run stays the global default: this only keeps
/// the authored choice and notes the application quitting.
class MusicChanger : public Engine::Component {
public:
    bool IsQuitting() const { return quitting; }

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
};

}  // namespace SoundPart
