/*
 * Measures the gains the mixer applies by playing a constant tone and dividing one mixed frame by
 * the tone's level. `Playing` makes a looping source at a position and `Heard` reads the left and
 * right gains. The tests change group volumes, distances and listeners between readings. Sources
 * that are still playing add up in the mix, so a test that makes several has to stop each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEngine;
using Engine::AudioRolloffMode;
using Engine::AudioSource;
using Engine::Vector3;

constexpr float TONE = 0.5f;

class AudioMixingTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // One second of equal samples at the output rate: it needs no resampling, and a reading
        // does not depend on how far the source has played.
        tone = AudioClip::Create(std::vector<float>(AudioEngine::OUTPUT_RATE, TONE), 1,
                                 AudioEngine::OUTPUT_RATE);
    }

    AudioSource& Playing(Vector3 position = Vector3::Zero()) {
        Engine::SceneObject& object = Make("Speaker");
        object.GetTransform().SetPosition(position);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(tone.get());
        source.Loop = true;
        source.Play();
        return source;
    }

    /// The left and right gains the next mixed frame applies to the tone.
    std::pair<float, float> Heard() {
        // Frames are interleaved, so the first two values are left and right.
        const std::vector<float>& mixed = AudioEngine::MixForTest(1);
        return {mixed[0] / TONE, mixed[1] / TONE};
    }

    Testing::ContentFolder content;
    std::unique_ptr<AudioClip> tone;
};

TEST_F(AudioMixingTest, ExposedVolumesInDecibelsDriveTheirGroups) {
    content.Write("audio/Mixer", R"({"type": "AudioMixer",
        "Groups": [{"Name": "Master"}, {"Name": "Music", "Parent": "Master"}, {"Name": "Sfx", "Parent": "Master"}],
        "ExposedParameters": [{"Name": "MusicVolume", "Group": "Music"}, {"Name": "SfxVolume", "Group": "Sfx"},
                              {"Name": "MasterVolume", "Group": "Master"}]})");
    const auto* mixer = Engine::AssetDatabase::Load<Engine::AudioMixer>("audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    AudioSource& effect = Playing();
    effect.OutputGroup = mixer->FindGroup("Sfx");

    EXPECT_FLOAT_EQ(Heard().first, 1.0f) << "0 dB as authored";
    struct Case {
        const char* parameter;
        float decibels;
        float gain;
    };
    // Gain is 10^(dB / 20), so -6.0206 dB halves the sound, and -80 dB or less is expected to be
    // silent. `Music` is a sibling of `Sfx` and leaves it alone, while `Master` is its parent and
    // mutes it.
    const Case cases[] = {
        {"SfxVolume", -80.0f, 0.0f},   {"SfxVolume", -200.0f, 0.0f},  {"SfxVolume", 0.0f, 1.0f},
        {"SfxVolume", -6.0206f, 0.5f}, {"MusicVolume", -80.0f, 1.0f}, {"MasterVolume", -80.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Volumes stay set on the mixer, so each case first puts all three back to 0 dB.
        mixer->SetFloat("SfxVolume", 0);
        mixer->SetFloat("MusicVolume", 0);
        mixer->SetFloat("MasterVolume", 0);
        EXPECT_TRUE(mixer->SetFloat(c.parameter, c.decibels));
        EXPECT_NEAR(Heard().first, c.gain, 1e-4f) << c.parameter << " at " << c.decibels;
    }
    float decibels = 1;
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", decibels));
    // The last case left this value; reading returns decibels, not the gain.
    EXPECT_EQ(decibels, -80.0f);
    EXPECT_TRUE(Errors().empty());

    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", 0));
    EXPECT_FALSE(mixer->GetFloat("VoiceVolume", decibels));
    // Both calls are refused, but the unknown name is reported only once.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], ::testing::HasSubstr("no volume parameter 'VoiceVolume'"));

    AudioEngine::Reset();
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", decibels));
    EXPECT_EQ(decibels, 0.0f) << "a reset returns the authored volumes";
}

TEST_F(AudioMixingTest, PositionalSoundFallsOffWithListenerDistance) {
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float gain;
    };
    // Logarithmic gain is minimum / distance: 1 / 8 = 0.125, full inside the minimum and held at 1
    // / 10 beyond the maximum. Linear gain at 5.5 is (10 - 5.5) / (10 - 1) = 0.5. The custom curve
    // is read at distance / maximum: 2.5 / 10 = 0.25 lies halfway between 1 and 0.5, giving 0.75.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1.0f},   {AudioRolloffMode::Logarithmic, 2.0f, 0.5f},
        {AudioRolloffMode::Logarithmic, 8.0f, 0.125f}, {AudioRolloffMode::Logarithmic, 100.0f, 0.1f},
        {AudioRolloffMode::Linear, 1.0f, 1.0f},        {AudioRolloffMode::Linear, 5.5f, 0.5f},
        {AudioRolloffMode::Linear, 10.0f, 0.0f},       {AudioRolloffMode::Linear, 30.0f, 0.0f},
        {AudioRolloffMode::Custom, 2.5f, 0.75f},       {AudioRolloffMode::Custom, 20.0f, 0.0f},
    };
    Make("Ears").AddComponent<Engine::AudioListener>();
    for (const Case& c : cases) {
        AudioSource& source = Playing(Vector3(0, 0, c.distance));
        source.SpatialBlend = 1;
        source.RolloffMode = c.mode;
        source.MinDistance = 1;
        source.MaxDistance = 10;
        source.CustomRolloffCurve = {{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
        const auto [left, right] = Heard();
        EXPECT_NEAR(left, c.gain, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
        EXPECT_NEAR(right, c.gain, 1e-5f) << "straight ahead is centred";
        source.SpatialBlend = 0;
        EXPECT_FLOAT_EQ(Heard().first, 1.0f) << "a 2D sound ignores the distance";
        // The object stays in the scene, so without this its tone would be added to the next case.
        source.Stop();
    }
}

TEST_F(AudioMixingTest, TheMostRecentlyEnabledListenerHears) {
    Engine::AudioListener& near = Make("Near").AddComponent<Engine::AudioListener>();
    Engine::SceneObject& farObject = Make("Far");
    farObject.GetTransform().SetPosition(Vector3(4, 0, 0));
    Engine::AudioListener& far = farObject.AddComponent<Engine::AudioListener>();
    // The source is 2 units from either listener, so only the side it is heard on tells which one
    // is in use.
    AudioSource& source = Playing(Vector3(2, 0, 0));
    source.SpatialBlend = 1;

    EXPECT_EQ(Engine::AudioListener::Current(), &far);
    const auto [left, right] = Heard();
    EXPECT_FLOAT_EQ(left, 0.5f) << "2 units from the far listener, on its left";
    EXPECT_LT(right, left);

    // Switching off the current listener hands hearing back to the one enabled before it.
    farObject.SetActive(false);
    EXPECT_EQ(Engine::AudioListener::Current(), &near);
    EXPECT_GT(Heard().second, Heard().first) << "now on the near listener's right";
    source.Spread = 360;
    const auto [wideLeft, wideRight] = Heard();
    EXPECT_FLOAT_EQ(wideLeft, wideRight) << "a full spread is not panned";
}

}  // namespace
