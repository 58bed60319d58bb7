/*
 * Drives the music controller frame by frame and checks which clip its audio source holds and how
 * loud it is. A music config lists clips that play one after another; a switch to other music
 * first fades the old clip out on game time and then starts the new one at full configured volume.
 * Without music the controller falls back on the default of the global config. The last test adds
 * a scene's music changer, which hands its music to the controller and may give the default back
 * when destroyed.
 */
#include <gtest/gtest.h>

#include <set>

#include "frame/Game.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "frame/sound/music/MusicChanger.h"
#include "frame/sound/music/MusicConfig.h"
#include "frame/sound/music/MusicController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "tests/frame/sound/SoundTestSupport.h"

namespace {

using Engine::AudioClip;
using SoundPart::MusicConfig;
using SoundPart::MusicController;
using namespace SoundTesting;

class MusicControllerTest : public SoundWorld {
protected:
    MusicConfig& Music(std::vector<const AudioClip*> clips, float volume = 1, bool fromRandom = false) {
        // The controller keeps a pointer to its music, so each config is held by its own pointer
        // and stays put when the vector grows.
        auto& made = music.emplace_back(std::make_unique<MusicConfig>());
        made->Clips = std::move(clips);
        made->Volume = volume;
        made->StartFromRandom = fromRandom;
        return *made;
    }

    // No frame is stepped here: the audio source is there as soon as the component is added, but a
    // clip shows only after the next Step.
    MusicController& Controller() { return Make("Music").AddComponent<MusicController>(); }

    std::vector<std::unique_ptr<MusicConfig>> music;
};

TEST_F(MusicControllerTest, ClipsFollowOneAnotherInListOrderAndWrapRound) {
    const AudioClip* a = Clip(0.1f);
    const AudioClip* b = Clip(0.1f);
    const AudioClip* c = Clip(0.1f);
    MusicController& controller = Controller();
    controller.SetMusic(&Music({a, b, c}));

    std::vector<const AudioClip*> heard;
    // A 0.1 s clip lasts about 6 frames at 60 a second, so 50 frames leave room for more than the
    // five clips compared below.
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        const AudioClip* now = controller.AudioSource()->Clip();
        // Notes a clip only when it differs from the last one, which works because neighbours in
        // the list are distinct.
        if (heard.empty() || heard.back() != now) {
            heard.push_back(now);
        }
        EXPECT_FLOAT_EQ(controller.AudioSource()->Volume, 1.0f) << "no fade between clips of one music";
    }
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(std::vector<const AudioClip*>(heard.begin(), heard.begin() + 5),
              (std::vector<const AudioClip*>{a, b, c, a, b}));
}

TEST_F(MusicControllerTest, ASwitchFadesTheOldClipOutOnGameTimeAndStartsTheNewOneAtItsVolume) {
    const AudioClip* first = Clip(5.0f);
    const AudioClip* second = Clip(5.0f);
    MusicController& controller = Controller();
    Engine::AudioSource& source = *controller.AudioSource();
    controller.SetMusic(&Music({first}, 0.5f));
    Step(2);
    ASSERT_EQ(source.Clip(), first);
    EXPECT_FLOAT_EQ(source.Volume, 0.5f);

    controller.SetMusic(&Music({second}, 0.9f));
    // The volume falls from 0.5 by 2 * 0.1 to 0.3.
    Step(6);  // 0.1 s at 2 volume units a second
    EXPECT_EQ(source.Clip(), first);
    EXPECT_NEAR(source.Volume, 0.3f, 1e-4f);

    Engine::Time::SetTimeScale(0);
    // Half a second of real time; the rest of the fade needs only 0.15 s, so a fade on real time
    // would have finished here.
    Step(30);
    EXPECT_NEAR(source.Volume, 0.3f, 1e-4f) << "a pause holds the fade";
    EXPECT_TRUE(source.IsPlaying()) << "while the clip itself plays on";

    Engine::Time::SetTimeScale(1);
    // The remaining 0.3 takes 0.15 s, or 9 frames, and two more leave room for the change of clip.
    // The new clip then has its full 0.9 at once, with no fade in.
    Step(11);
    EXPECT_EQ(source.Clip(), second);
    EXPECT_FLOAT_EQ(source.Volume, 0.9f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(MusicControllerTest, MusicWithoutClipsPlaysNothing) {
    MusicController& controller = Controller();
    Engine::AudioSource& source = *controller.AudioSource();
    controller.SetMusic(&Music({}));
    Step(30);
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_FALSE(source.IsPlaying());

    controller.SetMusic(&Music({Clip(5.0f)}));
    Step(2);
    ASSERT_TRUE(source.IsPlaying());
    // Empty and set to a random start, so the draw has no clip to choose from and must cope with
    // that.
    controller.SetMusic(&Music({}, 1, true));
    // Fading from 1 at 2 units a second takes 30 frames; the other 10 are margin.
    Step(40);
    EXPECT_FALSE(source.IsPlaying()) << "fades out, then silence";
    EXPECT_EQ(MixPeak(), 0.0f);
    EXPECT_TRUE(Errors().empty());
}

// Only the first clip is random. The clip after it is the next in the list, so a start on the last
// one, index 2, goes on with (2 + 1) % 3 = 0.
TEST_F(MusicControllerTest, ARandomStartDrawsTheFirstClipAndGoesOnInOrder) {
    const std::vector<const AudioClip*> clips = {Clip(0.1f), Clip(0.1f), Clip(0.1f)};
    MusicConfig& shuffled = Music(clips, 1, true);
    std::set<const AudioClip*> firsts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Seeded before the music is set, so the draw depends on this seed alone.
        Engine::Random::SetSeed(seed);
        MusicController& controller = Controller();
        controller.SetMusic(&shuffled);
        Step();
        const AudioClip* first = controller.AudioSource()->Clip();
        firsts.insert(first);
        const size_t index =
            static_cast<size_t>(std::find(clips.begin(), clips.end(), first) - clips.begin());
        // An unknown or null clip gives an index equal to the size, which must not reach the
        // lookup below.
        ASSERT_LT(index, clips.size());
        // Seven frames pass the end of a 6-frame clip but not of the one after it.
        Step(7);
        EXPECT_EQ(controller.AudioSource()->Clip(), clips[(index + 1) % clips.size()]);
        Engine::SceneObject::Destroy(controller.GetObject());
        Step();
    }
    // Twelve seeds with the same first clip would mean that nothing is drawn.
    EXPECT_GT(firsts.size(), 1u);
}

TEST_F(MusicControllerTest, TheDefaultMusicStartsWhenTheControllerWakes) {
    content.Write("audio/Mixer", R"({"type": "AudioMixer", "Groups": [{"Name": "Master"},
        {"Name": "Music", "Parent": "Master"}], "ExposedParameters": []})");
    const auto* mixer = Engine::AssetDatabase::Load<Engine::AudioMixer>("audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    const AudioClip* theme = Clip(5.0f);
    SoundPart::SoundGlobalConfig config;
    config.DefaultMusic = &Music({theme}, 0.7f);
    config.MusicMixerGroup = mixer->FindGroup("Music");
    // Has to be set before the controller is added, because waking reads the default music and the
    // mixer group from it.
    Game::SoundGlobalConfig = &config;

    MusicController& controller = Controller();
    Engine::AudioSource& source = *controller.AudioSource();
    EXPECT_EQ(source.OutputGroup.Get(), mixer->FindGroup("Music"));
    EXPECT_FALSE(source.Loop);
    EXPECT_FALSE(source.PlayOnAwake);
    // The default is current as soon as the component is added; its clip reaches the source with
    // the first frame.
    EXPECT_EQ(controller.CurrentMusic(), config.DefaultMusic);
    Step();
    EXPECT_EQ(source.Clip(), theme);
    EXPECT_FLOAT_EQ(source.Volume, 0.7f);

    controller.SetMusic(&Music({Clip(5.0f)}));
    // Null replaces the music set just before, even though that one never got to play.
    controller.SetMusic(nullptr);
    EXPECT_EQ(controller.CurrentMusic(), config.DefaultMusic) << "no music means the default";

    config.DefaultMusic = nullptr;
    // With no default to fall back on, the source stops inside the call, without a fade.
    controller.SetMusic(nullptr);
    EXPECT_FALSE(source.IsPlaying()) << "no music at all stops the source";
    // The config is a local of this test, so the global must not keep pointing at it.
    Game::SoundGlobalConfig = nullptr;
}

// A scene's changer plays its music from its start; as it goes with its scene the default comes back,
// unless it keeps its music, the game is quitting, or another music plays by then.
TEST_F(MusicControllerTest, AScenesChangerPlaysItsMusicAndGivesTheDefaultBackWhenItGoes) {
    // No clips are needed, since the test compares only which config is current.
    content.Write("music/Night", R"({"type": "MusicConfig", "Clips": []})");
    SoundPart::SoundGlobalConfig config;
    config.DefaultMusic = &Music({});
    Game::SoundGlobalConfig = &config;
    MusicController& controller = Controller();
    Game::MusicController = &controller;

    enum class Then { Leaves, Quits, OtherMusic };
    struct Case {
        bool defaultOnDestroy;
        Then then;
        bool defaultBack;
    };
    // The default comes back only in the first row: the second has the flag off, the third has
    // seen the quit call, and in the fourth the current music is no longer the changer's own.
    for (const Case& row : {Case{true, Then::Leaves, true}, Case{false, Then::Leaves, false},
                            Case{true, Then::Quits, false}, Case{true, Then::OtherMusic, false}}) {
        // Puts the default back as current, so that every row starts from the same state.
        controller.SetMusic(nullptr);
        // The flag is part of the template, so the template is written anew for each row and has
        // to be loaded after that; with the first row's flag still in place the second row would
        // fail.
        content.Write("templates/Changer", std::string(R"({"type": "Template", "root": {"name": "Changer",
            "components": [{"type": "MusicChanger", "music": "music/Night", "defaultOnDestroy": )") +
                                               (row.defaultOnDestroy ? "true" : "false") + "}]}}");
        Engine::SceneObject& changer =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Changer"));
        const auto* night = Engine::AssetDatabase::Load<MusicConfig>("music/Night");
        Step();
        ASSERT_EQ(controller.CurrentMusic(), night);

        const MusicConfig* other = &Music({});
        if (row.then == Then::Quits) {
            // Only the changer hears of the quit, and it has to remember it until it is destroyed
            // below.
            changer.GetComponent<SoundPart::MusicChanger>()->OnApplicationQuit();
        } else if (row.then == Then::OtherMusic) {
            controller.SetMusic(other);
        }
        Engine::SceneObject::Destroy(changer);
        Step();
        const MusicConfig* left = row.then == Then::OtherMusic ? other : night;
        EXPECT_EQ(controller.CurrentMusic(), row.defaultBack ? config.DefaultMusic : left)
            << "defaultOnDestroy " << row.defaultOnDestroy << ", case " << static_cast<int>(row.then);
    }

    // The run's controller may go first as everything unloads: the changer then touches nothing.
    Engine::SceneObject& last =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Changer"));
    Step();
    // The template still has the flag on from the last row, so destroying the changer leads to the
    // point where it would restore the default, now with no controller left.
    Engine::SceneObject::Destroy(controller.GetObject());
    Step();
    Engine::SceneObject::Destroy(last);
    Step();
    Game::MusicController = nullptr;
    Game::SoundGlobalConfig = nullptr;
}

}  // namespace
