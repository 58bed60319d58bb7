/*
 * Checks the path from the stored music and effects switches to the levels in an audio mixer. Init
 * reads the switches, each set raises a change event, and an audio controller listening to it
 * writes decibels into the mixer's exposed parameters. The fixture loads that mixer from JSON and
 * publishes a config holding it, so a controller added later finds both. The remaining tests call
 * the volume helpers directly, without a controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/Game.h"
#include "frame/sound/AudioController.h"
#include "frame/sound/AudioExtensions.h"
#include "frame/sound/GameSettings.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "tests/frame/sound/SoundTestSupport.h"

namespace {

using Engine::SettingsStore;
using SoundPart::GameSettings;
using namespace SoundTesting;

// A linear volume of 0.5 in decibels: 20 * log10(0.5) = -6.0206.
constexpr float HALF_DECIBELS = -6.0206f;

class GameSettingsTest : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        content.Write("audio/Mixer", R"({"type": "AudioMixer",
            "Groups": [{"Name": "Master"}, {"Name": "Music", "Parent": "Master"}, {"Name": "Sfx", "Parent": "Master"}],
            "ExposedParameters": [{"Name": "MusicVolume", "Group": "Music"}, {"Name": "SfxVolume", "Group": "Sfx"}]})");
        mixer = Engine::AssetDatabase::Load<Engine::AudioMixer>("audio/Mixer");
        ASSERT_NE(mixer, nullptr);
        config.AudioMixer = mixer;
        Game::SoundGlobalConfig = &config;
    }

    float Decibels(const char* parameter) const {
        // Starts far above the 0 dB ceiling, so a parameter that was never written cannot pass for
        // a real level.
        float value = 1000;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(mixer->GetFloat(parameter, value));
        return value;
    }

    SoundPart::AudioController& Controller() {
        auto& controller = Make("Audio").AddComponent<SoundPart::AudioController>();
        Step();  // its start sets the volumes
        return controller;
    }

    const Engine::AudioMixer* mixer = nullptr;
    SoundPart::SoundGlobalConfig config;
};

TEST_F(GameSettingsTest, AFirstLaunchHasBothSwitchesOnAndTheMixerAtTheConfiguredVolumes) {
    GameSettings::Init();
    EXPECT_TRUE(GameSettings::IsMusicEnabled());
    EXPECT_TRUE(GameSettings::IsSfxEnabled());
    EXPECT_FALSE(SettingsStore::HasKey("MSCENBLDPRFSVL")) << "a default is not written";

    Controller();
    EXPECT_NEAR(Decibels("MusicVolume"), HALF_DECIBELS, 1e-3f);
    EXPECT_NEAR(Decibels("SfxVolume"), 0.0f, 1e-5f);
}

// A missing key counts as on, and so does a non-zero number such as 7; only 0 turns a switch off.
TEST_F(GameSettingsTest, TheStoredSwitchesAreReadAtInit) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool on;
    };
    const Case cases[] = {{"absent", std::nullopt, true}, {"0", 0, false}, {"1", 1, true}, {"7", 7, true}};
    for (const Case& c : cases) {
        // Init has to see this row's values alone, so what the row before stored goes first.
        SettingsStore::DeleteAll();
        if (c.stored) {
            SettingsStore::SetInt(GameSettings::SETTINGS_SAVE_MUSIC, *c.stored);
            SettingsStore::SetInt(GameSettings::SETTINGS_SAVE_SFX, *c.stored);
        }
        GameSettings::Init();
        EXPECT_EQ(GameSettings::IsMusicEnabled(), c.on) << c.name;
        EXPECT_EQ(GameSettings::IsSfxEnabled(), c.on) << c.name;
    }
}

// One set call stores the value, raises the event and, through the listening controller, changes
// the mixer. No frame is stepped in between, so all of it must happen inside the call.
TEST_F(GameSettingsTest, TurningEffectsOffStoresAtOnceAndSilencesTheEffectsGroup) {
    GameSettings::Init();
    Controller();
    int raised = 0;
    // The lambda refers to a local counter while the event is static, so the subscription has to
    // be removed before the test returns.
    GameSettings::OnSoundSettingsChanged.Subscribe(this, [&raised] { ++raised; });

    GameSettings::SetIsSfxEnabled(false);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), -80.0f);
    EXPECT_NEAR(Decibels("MusicVolume"), HALF_DECIBELS, 1e-3f);
    SettingsStore::Reload();
    // The fallback of 5 tells a missing key from a stored 0.
    EXPECT_EQ(SettingsStore::GetInt("SFXENBLDPRFSVL", 5), 0) << "on disk, not only in memory";

    SettingsStore::SetInt(GameSettings::SETTINGS_SAVE_SFX,
                          5);  // behind the switch's back, so a write would show
    // The switch is already off, so this call raises the event but skips the store; a write would
    // turn the planted 5 into 0.
    GameSettings::SetIsSfxEnabled(false);
    EXPECT_EQ(raised, 2) << "every set raises the change";
    EXPECT_EQ(SettingsStore::GetInt(GameSettings::SETTINGS_SAVE_SFX), 5)
        << "an unchanged value is not written";

    GameSettings::SetIsMusicEnabled(false);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
    // Switching back on restores the configured levels, so muting must not overwrite them.
    GameSettings::SetIsSfxEnabled(true);
    GameSettings::SetIsMusicEnabled(true);
    EXPECT_NEAR(Decibels("MusicVolume"), HALF_DECIBELS, 1e-3f);
    EXPECT_NEAR(Decibels("SfxVolume"), 0.0f, 1e-5f);
    GameSettings::OnSoundSettingsChanged.UnsubscribeAll(this);
}

// The event outlives any controller, so a subscription left behind would call into a destroyed
// object on the next set.
TEST_F(GameSettingsTest, ADestroyedAudioControllerNoLongerListens) {
    SoundPart::AudioController& controller = Controller();
    Engine::SceneObject::Destroy(controller.GetObject());
    Step();
    GameSettings::SetIsSfxEnabled(false);
    EXPECT_FALSE(GameSettings::OnSoundSettingsChanged.HasSubscribers());
}

TEST_F(GameSettingsTest, LinearVolumesBecomeDecibels) {
    struct Case {
        float linear;
        float decibels;
    };
    // The scale runs from -80 to 0 dB: 20 * log10(0.0001) is exactly -80, anything lower stays
    // there, and volumes above 1 stop at 0 dB. NaN, which compares false with every bound, must
    // end at the floor too.
    const Case cases[] = {
        {0.0f, -80.0f},
        {0.0001f, -80.0f},
        {0.5f, HALF_DECIBELS},
        {1.0f, 0.0f},
        {1.5f, 0.0f},
        {-2.0f, -80.0f},
        {std::numeric_limits<float>::quiet_NaN(), -80.0f},
    };
    for (const Case& c : cases) {
        SoundPart::AudioExtensions::SetVolume(mixer, "SfxVolume", c.linear);
        EXPECT_NEAR(Decibels("SfxVolume"), c.decibels, 1e-3f) << c.linear;
        // The helper under Shared must convert in the same way; it writes another parameter, so
        // neither result can hide the other.
        Shared::SoundPart::AudioExtensions::SetVolume(mixer, "MusicVolume", c.linear);
        EXPECT_NEAR(Decibels("MusicVolume"), c.decibels, 1e-3f) << c.linear;
    }
    SoundPart::AudioExtensions::SetVolume(nullptr, "SfxVolume", 1);
    EXPECT_TRUE(Errors().empty());
}

// Both variants return 0 and log one error per call, so the 0 is no measured level.
TEST_F(GameSettingsTest, ReadingAVolumeBackIsNotOffered) {
    EXPECT_EQ(SoundPart::AudioExtensions::GetVolume(mixer, "SfxVolume"), 0.0f);
    EXPECT_EQ(Shared::SoundPart::AudioExtensions::GetVolume(mixer, "SfxVolume"), 0.0f);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Not correct realised", "Not correct realised"}));
}

}  // namespace
