#pragma once

#include <memory>
#include <optional>
#include <string>

class GameConfig;

namespace MainProject {
class LevelsController;
class PlayerCurrencyController;
class ProgressController;
class TeamController;
}  // namespace MainProject

namespace Shared {
class AdsController;
class AnalyticsController;
namespace LoadingPart {
class LoadingController;
}
}  // namespace Shared

namespace SoundPart {
class AudioController;
class MusicController;
class SoundEventReceiver;
class SoundGlobalConfig;
}  // namespace SoundPart

/// The index of an engine layer by name, looked up the first time it is read (the layer names are
/// authored content, so they cannot be read before the game has started).
class GameLayer {
public:
    explicit constexpr GameLayer(const char* name) : name(name) {}
    /// -1 when the project has no layer of that name.
    operator int() const;
    /// The next read looks the name up again (the layer names changed).
    void Forget() const { index.reset(); }

private:
    const char* name;
    mutable std::optional<int> index;
};

/// The services that live for the whole run, made by the launch hooks before the first scene loads
/// and never replaced. Everything here outlives every scene load. Only the launch hooks write them.
class Game {
public:
    Game() = delete;

    static const ::GameConfig* GameConfig;                               ///< the global settings asset
    static std::unique_ptr<MainProject::TeamController> TeamController;  ///< team relations
    static std::unique_ptr<MainProject::ProgressController> ProgressController;        ///< levels completed
    static std::unique_ptr<MainProject::PlayerCurrencyController> CurrencyController;  ///< stored currencies
    static std::unique_ptr<Shared::AdsController> AdsController;       ///< advertisement placements
    static Shared::LoadingPart::LoadingController* LoadingController;  ///< the persistent loading screen
    static std::unique_ptr<MainProject::LevelsController> LevelsController;   ///< the level sequence
    static std::unique_ptr<Shared::AnalyticsController> AnalyticsController;  ///< level and stage events
    static const GameLayer Layer_Ragdoll;  ///< index of the layer "Ragdoll", -1 when there is none
    static const SoundPart::SoundGlobalConfig* SoundGlobalConfig;    ///< global sound settings
    static SoundPart::SoundEventReceiver* GlobalSoundEventReceiver;  ///< persistent 2D receiver
    /// Persistent 2D receiver of interface and pickup sounds.
    static SoundPart::SoundEventReceiver* UiSoundEventReceiver;
    static SoundPart::AudioController* AudioController;  ///< mixer volumes
    static SoundPart::MusicController* MusicController;  ///< music playback

    /// Launch hook: the frame rate, "GameConfig" and the game-wide services, in the order they rely on.
    static void Init();
    /// Launch hook: the global sound settings, the audio controller and the two game-wide receivers.
    static void InitSounds();
    /// A new receiver on a new persistent object of that name, with the global 2D source options.
    static SoundPart::SoundEventReceiver* CreateGlobalSoundEventReceiver(const std::string& name);
    /// Called once by the first scene when the publisher SDK has started: applies its remote settings.
    static void OnTavrelKitInitialized();

    /// Drops every service (tests start from nothing); the objects of the loading screen and the sound
    /// receivers go with their scenes.
    static void Reset();

    /// What the launch does with `TeamController`, whose type belongs to a higher folder: the top of the
    /// game sets these before any launch hook runs. An unset hook is skipped.
    struct TeamControllerHooks {
        void (*Create)() = nullptr;  ///< makes it from `GameConfig::DefaultTeamRelationConfig`
        void (*OnTavrelKitInitialized)() = nullptr;  ///< applies the remote settings to it, when it exists
        void (*Drop)() = nullptr;                    ///< drops it
    };
    static TeamControllerHooks TeamControllerLaunch;
};
