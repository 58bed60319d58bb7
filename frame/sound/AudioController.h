#pragma once

#include "platform/core/Component.h"

namespace SoundPart {

/// Turns the two stored sound switches into the mixer's music and effects volumes, for the whole run.
class AudioController : public Engine::Component {
public:
    /// Linear 0..1 onto the mixer's "MusicVolume".
    void SetMusicVolume(float value);
    /// Linear 0..1 onto the mixer's "SfxVolume".
    void SetSfxVolume(float value);
    /// Each volume is the global setting while its switch is on, else 0.
    void UpdateVolumes();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace SoundPart
