/*
 * Checks an audio source through its public state and through the samples the engine mixes. Each
 * test builds a synthetic clip, gives it to a source, drives that source with calls such as Play,
 * Stop and Step, then reads IsPlaying, Time or the result of MixForTest. The mix is interleaved
 * left and right, so frame n starts at index 2n. Step advances time by 1/60 s per frame, which is
 * where the expected positions come from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEngine;
using Engine::AudioSource;

// Every frame holds the same value, so a mix can be checked at any index without working out the
// position. The frame count is truncated to a whole number, and the clip is mono.
std::unique_ptr<AudioClip> Constant(float value, float seconds, int frequency = AudioEngine::OUTPUT_RATE) {
    const auto frames = static_cast<size_t>(seconds * static_cast<float>(frequency));
    return AudioClip::Create(std::vector<float>(frames, value), 1, frequency);
}

// Works on magnitudes, so a result of exactly 0 means that every sample is silent. An empty buffer
// gives 0 too.
float Loudest(const std::vector<float>& samples) {
    float loudest = 0;
    for (float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    return loudest;
}

class AudioPlaybackTest : public Testing::TestWorld {
protected:
    // The clip is set only after AddComponent, so the source wakes with nothing to play and stays
    // silent until a test starts it. It is passed as a raw pointer, so the caller must keep the
    // clip alive while the source uses it.
    AudioSource& MakeSource(const AudioClip* clip, Engine::SceneObject* parent = nullptr) {
        AudioSource& source = Make("Speaker", parent).AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }
};

TEST_F(AudioPlaybackTest, MixIsHeardAfterPlayAndSilentAfterStop) {
    const auto tone = Constant(0.5f, 1.0f);
    AudioSource& source = MakeSource(tone.get());
    EXPECT_FALSE(source.IsPlaying()) << "added at run time without a clip, so nothing played on wake";
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(256)), 0.0f);

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    const std::vector<float>& heard = AudioEngine::MixForTest(256);
    EXPECT_FLOAT_EQ(heard[0], 0.5f);
    EXPECT_FLOAT_EQ(heard[1], 0.5f) << "a mono 2D clip sounds on both sides";

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(256)), 0.0f);
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioPlaybackTest, ClipsResampleToTheMixRate) {
    // A ramp at a quarter of the mix rate: each clip frame spans four mixed frames.
    const auto ramp = AudioClip::Create({0.0f, 0.4f, 0.8f, 0.8f}, 1, AudioEngine::OUTPUT_RATE / 4);
    AudioSource& source = MakeSource(ramp.get());
    source.Play();
    // Left samples sit at the even indices. heard[2] is frame 1, a quarter of the way from 0 to
    // 0.4, so 0.1; heard[8] is frame 4, exactly clip frame 1; heard[10] is frame 5, 0.4 + 0.4 / 4
    // = 0.5.
    const std::vector<float>& heard = AudioEngine::MixForTest(6);
    EXPECT_FLOAT_EQ(heard[0], 0.0f);
    EXPECT_FLOAT_EQ(heard[2], 0.1f);
    EXPECT_FLOAT_EQ(heard[8], 0.4f);
    EXPECT_FLOAT_EQ(heard[10], 0.5f);
}

TEST_F(AudioPlaybackTest, PlaybackFollowsRealTimeAndEndsByItselfAtTimeScaleZero) {
    const auto shortClip = Constant(0.5f, 0.1f);
    AudioSource& once = MakeSource(shortClip.get());
    AudioSource& looped = MakeSource(shortClip.get());
    AudioSource& fast = MakeSource(shortClip.get());
    looped.Loop = true;
    fast.Pitch = 2;
    Engine::Time::SetTimeScale(0);
    once.Play();
    looped.Play();
    fast.Play();

    // Three frames are 0.05 s: half of the 0.1 s clip at normal pitch, and all of it at pitch 2.
    Step(3);
    EXPECT_NEAR(once.Time(), 0.05f, 1e-4f) << "real time runs on at time scale 0";
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_FALSE(fast.IsPlaying()) << "twice the pitch, half the length";

    // Seven frames in all make about 0.1167 s, so the single play has passed its end and the loop
    // has wrapped to about 0.0167 s.
    Step(4);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.Time(), 0.0f) << "an ended clip rewinds";
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 7.0f / 60.0f - 0.1f, 1e-4f);
    // Voices add up in the mix, so a second one still sounding would lift the peak above 0.5.
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(64)), 0.5f) << "only the looped one is left";
}

TEST_F(AudioPlaybackTest, PauseHoldsThePositionAndSetTimeSeeks) {
    const auto clip = Constant(0.5f, 1.0f);
    AudioSource& source = MakeSource(clip.get());
    source.SetTime(0.25f);
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    source.Play();
    EXPECT_FLOAT_EQ(source.Time(), 0.25f) << "starts where it was set while stopped";
    // Six frames add 0.1 s to the 0.25 s start.
    Step(6);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    const float heldAt = source.Time();
    EXPECT_NEAR(heldAt, 0.35f, 1e-4f);
    Step(6);
    EXPECT_EQ(source.Time(), heldAt);
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(64)), 0.0f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.SetTime(1.5f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f) << "wrapped into the clip's length";
}

TEST_F(AudioPlaybackTest, SettingTheClipStopsItButRunningOneShotsPlayOn) {
    const auto music = Constant(0.25f, 1.0f);
    const auto hit = Constant(0.5f, 0.2f);
    AudioSource& source = MakeSource(music.get());
    source.Volume = 0.5f;
    source.Play();
    source.PlayOneShot(hit.get(), 2.0f);
    // The source volume scales both voices, and the one-shot has its own factor on top: 0.5 *
    // (0.25 + 1.0) = 0.625.
    EXPECT_FLOAT_EQ(AudioEngine::MixForTest(16)[0], 0.5f * (0.25f + 0.5f * 2.0f));

    source.SetClip(nullptr);
    EXPECT_TRUE(source.IsPlaying()) << "the one-shot still sounds";
    EXPECT_FLOAT_EQ(AudioEngine::MixForTest(16)[0], 0.5f * 0.5f * 2.0f);
    // Twelve frames are 0.2 s, the whole length of the one-shot.
    Step(12);
    EXPECT_FALSE(source.IsPlaying()) << "the one-shot ended by itself";
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(16)), 0.0f);

    source.SetClip(music.get());
    source.Play();
    source.PlayOneShot(hit.get());
    source.Stop();
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(16)), 0.0f) << "stop silences one-shots too";
}

TEST_F(AudioPlaybackTest, SwitchingTheObjectOffStopsAndOnReplaysPlayOnWakeSources) {
    const auto clip = Constant(0.5f, 1.0f);
    Engine::SceneObject& root = Make("Unit");
    AudioSource& onWake = MakeSource(clip.get(), &root);
    AudioSource& manual = MakeSource(clip.get(), &root);
    manual.PlayOnAwake = false;
    onWake.Play();
    manual.Play();
    manual.PlayOneShot(clip.get());
    Step(6);

    root.SetActive(false);
    EXPECT_FALSE(onWake.IsPlaying());
    EXPECT_FALSE(manual.IsPlaying());
    // Calls made while the object is inactive are dropped, not kept for later: this source is
    // still silent after the object is switched on again.
    manual.Play();
    manual.PlayOneShot(clip.get());
    EXPECT_FALSE(manual.IsPlaying()) << "an inactive object plays nothing";
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(16)), 0.0f);

    root.SetActive(true);
    EXPECT_TRUE(onWake.IsPlaying());
    EXPECT_EQ(onWake.Time(), 0.0f) << "from the start";
    EXPECT_FALSE(manual.IsPlaying());

    onWake.SetEnabled(false);
    EXPECT_FALSE(onWake.IsPlaying()) << "a disabled source stops too";
}

TEST_F(AudioPlaybackTest, ADestroyedSourceLeavesTheMix) {
    const auto clip = Constant(0.5f, 1.0f);
    AudioSource& source = MakeSource(clip.get());
    // Looping rules out the clip's own end as the cause of the silence checked below.
    source.Loop = true;
    source.Play();
    Engine::SceneObject::Destroy(source.GetObject());
    Step();
    EXPECT_EQ(Loudest(AudioEngine::MixForTest(16)), 0.0f);
}

}  // namespace
