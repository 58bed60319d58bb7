#pragma once

#include <optional>

#include "frame/sound/StoredBoolValue.h"
#include "platform/core/Event.h"

namespace SoundPart {

/// The two stored sound switches, music on and effects on, both on until the player turns them off.
class GameSettings {
public:
    static constexpr const char* SETTINGS_SAVE_MUSIC = "MSCENBLDPRFSVL";
    static constexpr const char* SETTINGS_SAVE_SFX = "SFXENBLDPRFSVL";

    /// Raised on every set of a switch, changed or not.
    static Engine::Event<> OnSoundSettingsChanged;

    /// Launch hook: reads both switches from the settings store.
    static void Init();

    static bool IsMusicEnabled();
    /// Stores the switch when it changes, then raises `OnSoundSettingsChanged`.
    static void SetIsMusicEnabled(bool value);
    static bool IsSfxEnabled();
    /// Stores the switch when it changes, then raises `OnSoundSettingsChanged`.
    static void SetIsSfxEnabled(bool value);

    /// Forgets the switches and the subscribers; the next use reads the store again.
    static void Reset();

private:
    static StoredBoolValue& Music();
    static StoredBoolValue& Sfx();

    static std::optional<StoredBoolValue> isMusicEnabled;
    static std::optional<StoredBoolValue> isSfxEnabled;
};

}  // namespace SoundPart
