#pragma once

#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace SoundPart {

class MusicConfig;

/// Plays one music asset at a time on a source of its own, the global default music unless told
/// otherwise; a change of clip fades the old one out on game time and starts the new one at full volume.
class MusicController : public Engine::Component {
public:
    class MusicPlayer;

    MusicController();
    ~MusicController() override;

    /// Null means the global default music. With no music at all the source is stopped.
    void SetMusic(const MusicConfig* music);
    const MusicConfig* CurrentMusic() const { return currentMusicConfig; }
    /// The music source; null before the controller woke.
    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }

    void Awake() override;
    void Update() override;

    template <class V>
    void VisitFields(V&) {}

private:
    Engine::Ref<Engine::AudioSource> audioSource;
    const MusicConfig* currentMusicConfig = nullptr;
    std::map<const MusicConfig*, std::unique_ptr<MusicPlayer>> musicPlayers;
};

/// What one music asset has reached: which clip plays and how loud it should be. Made the first time
/// the asset is played and kept, so coming back to a music goes on with its clip order.
class MusicController::MusicPlayer {
public:
    static constexpr float CHANGE_SPEED = 2.0f;  ///< volume units per second of game time

    MusicPlayer(Engine::AudioSource& audioSource, const MusicConfig& musicConfig);

    /// One frame of `step` seconds of game time.
    void Update(float step);

private:
    void SetTarget();
    void StartTarget(Engine::AudioSource& source);

    Engine::Ref<Engine::AudioSource> audioSource;
    const MusicConfig* musicConfig;
    int clipIndex = 0;
    const Engine::AudioClip* targetClip = nullptr;
    float targetVolume = 1;
};

}  // namespace SoundPart
