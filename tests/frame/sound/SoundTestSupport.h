/*
 * Shared ground for the sound tests: builders for clips and clip sets, a probe for the loudness of
 * the mix, and a fixture that isolates each test on disk. The fixture sets up its folder and
 * settings store before the world starts and removes them after the world has ended. It also owns
 * the events and clips, which the tests pass around as plain references and pointers.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace SoundTesting {

constexpr int CLIP_RATE = 22050;

/// A mono clip of a constant level, so every mixed frame of it is non-zero.
inline std::unique_ptr<Engine::AudioClip> MakeClip(float seconds, float level = 0.5f) {
    // Rounds, so that a float product just under a whole number does not lose a frame: 0.1 s gives
    // 2205 frames.
    const size_t frames = static_cast<size_t>(std::lround(seconds * CLIP_RATE));
    return Engine::AudioClip::Create(std::vector<float>(frames, level), 1, CLIP_RATE);
}

using ClipSet = SoundPart::SoundEventConfig::ClipSet;
using PlayType = SoundPart::SoundEventConfig::ClipSetPlayType;
using OrderType = SoundPart::SoundEventConfig::ClipSetOrderType;
using Selection = SoundPart::SoundEventConfig::ClipSelectionType;

inline ClipSet Set(PlayType play, OrderType order, std::vector<const Engine::AudioClip*> clips,
                   float volumeScale = 1, Selection selection = Selection::Random) {
    ClipSet set;
    set.PlayType = play;
    set.OrderType = order;
    set.VolumeScale = volumeScale;
    set.ClipSelectionType = selection;
    set.Clips = std::move(clips);
    return set;
}

/// The loudest sample of the next `frames` mixed frames.
inline float MixPeak(int frames = 512) {
    const std::vector<float>& mixed = Engine::AudioEngine::MixForTest(frames);
    float peak = 0;
    // Takes absolute values, so negative swings count as well; silence gives exactly 0.
    for (float sample : mixed) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

/// A fresh engine, a throw-away content folder and a settings store of its own per test.
class SoundWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart, the counter the tests within one run.
        static std::atomic<int> counter{0};
        dataFolder = std::filesystem::temp_directory_path() /
                     ("townhold-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dataFolder);
        Engine::PersistentData::SetPath(dataFolder);
        // Comes after the new path is set and before the world starts, so no value from an earlier
        // test is seen.
        Engine::SettingsStore::ResetForTests();
        TestWorld::SetUp();
    }

    void TearDown() override {
        // The world goes first, while its objects can still reach the store and the folder.
        TestWorld::TearDown();
        Engine::SettingsStore::ResetForTests();
        Engine::PersistentData::SetPath({});
        // With an error code remove_all does not throw on a file system error, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    /// An event of this test, kept alive by the fixture.
    SoundPart::SoundEventConfig& Event(std::vector<ClipSet> sets,
                                       const SoundPart::SoundChannelConfig* channel = nullptr) {
        // Held by pointer, so references handed out earlier stay valid when the vector grows.
        auto& made = events.emplace_back(std::make_unique<SoundPart::SoundEventConfig>());
        made->SoundChannel = channel;
        made->ClipSets = std::move(sets);
        return *made;
    }

    const Engine::AudioClip* Clip(float seconds, float level = 0.5f) {
        return clips.emplace_back(MakeClip(seconds, level)).get();
    }

    Testing::ContentFolder content;
    std::filesystem::path dataFolder;
    std::vector<std::unique_ptr<SoundPart::SoundEventConfig>> events;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
};

}  // namespace SoundTesting
