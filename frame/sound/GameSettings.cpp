#include "frame/sound/GameSettings.h"

#include "platform/core/Facilities.h"
#include "platform/core/LaunchHooks.h"

namespace SoundPart {
namespace {

void InstallNothing() {}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(GameSettings::Init);
// Only for its reset: the switches are game-wide state that every test must start without.
TOWNHOLD_FACILITY(GameSettings, &InstallNothing, &GameSettings::Reset);

Engine::Event<> GameSettings::OnSoundSettingsChanged;
std::optional<StoredBoolValue> GameSettings::isMusicEnabled;
std::optional<StoredBoolValue> GameSettings::isSfxEnabled;

void GameSettings::Init() {
    isMusicEnabled.emplace(SETTINGS_SAVE_MUSIC, true);
    isSfxEnabled.emplace(SETTINGS_SAVE_SFX, true);
}

// Code that runs before the launch hook (tests, tools) still gets the stored switches.
StoredBoolValue& GameSettings::Music() {
    if (!isMusicEnabled) {
        isMusicEnabled.emplace(SETTINGS_SAVE_MUSIC, true);
    }
    return *isMusicEnabled;
}

StoredBoolValue& GameSettings::Sfx() {
    if (!isSfxEnabled) {
        isSfxEnabled.emplace(SETTINGS_SAVE_SFX, true);
    }
    return *isSfxEnabled;
}

bool GameSettings::IsMusicEnabled() {
    return Music().Value();
}

void GameSettings::SetIsMusicEnabled(bool value) {
    Music().SetValue(value);
    OnSoundSettingsChanged.Raise();
}

bool GameSettings::IsSfxEnabled() {
    return Sfx().Value();
}

void GameSettings::SetIsSfxEnabled(bool value) {
    Sfx().SetValue(value);
    OnSoundSettingsChanged.Raise();
}

void GameSettings::Reset() {
    isMusicEnabled.reset();
    isSfxEnabled.reset();
    OnSoundSettingsChanged.Clear();
}

}  // namespace SoundPart
