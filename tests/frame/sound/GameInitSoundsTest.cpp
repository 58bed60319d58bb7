/*
 * Starts the game's sound services on the shipped sound content and checks that they exist,
 * survive a scene load and are heard in the final mix. The fixture copies the content into the
 * test folder, so test scenes can refer to real sounds. Most checks go by the peak of the mix:
 * zero means silence and a value above a small threshold means that something plays. For that
 * reason the tests of single effects start through Launch(), which turns the music off.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/Game.h"
#include "frame/sound/AudioController.h"
#include "frame/sound/GameSettings.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "frame/sound/music/MusicConfig.h"
#include "frame/sound/music/MusicController.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/controls/Button.h"
#include "tests/frame/sound/SoundTestSupport.h"

namespace {

using SoundPart::SoundEventConfig;
using SoundPart::SoundEventReceiver;
using namespace SoundTesting;

/// The game's own sound content, copied into the test's content folder beside scenes of the test.
class GameInitSoundsTest : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        const std::filesystem::path shipped = TOWNHOLD_CONTENT_DIR;
        for (const char* folder : {"audio", "sounds"}) {
            std::filesystem::copy(shipped / folder, content.Root() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        // The target folder has to exist before single files are copied into it; the copies below
        // do not create it.
        std::filesystem::create_directories(content.Root() / "resources");
        for (const char* resource : {"SoundGlobalConfig", "AudioController"}) {
            const std::string file = std::string("resources/") + resource + ".json";
            std::filesystem::copy(shipped / file, content.Root() / file);
        }
        // The files were copied past the content folder's own Write, so anything loaded before is
        // dropped here by hand.
        Engine::AssetDatabase::Clear();
    }

    static const SoundEventConfig* EventNamed(const std::string& name) {
        return Engine::AssetDatabase::Load<SoundEventConfig>("sounds/events/" + name);
    }

    /// Music off, so that only the effects under test reach the mix.
    static void Launch() {
        // The settings are set up before the sound services, in the same order as in the launch
        // test. Music is switched off last, once the services exist.
        SoundPart::GameSettings::Init();
        Game::InitSounds();
        SoundPart::GameSettings::SetIsMusicEnabled(false);
    }

    // False for null, so a missing service fails the check and does not crash it.
    static bool IsPersistent(const Engine::Component* component) {
        return component != nullptr &&
               component->GetObject().GetScene() == &Engine::SceneManager::PersistentScene();
    }
};

TEST_F(GameInitSoundsTest, TheLaunchMakesTheSoundServicesOfTheWholeRun) {
    // Launch() is not used here because it turns the music off, and the checks below need it
    // playing.
    SoundPart::GameSettings::Init();
    Game::InitSounds();
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_NE(Game::SoundGlobalConfig, nullptr);
    ASSERT_NE(Game::AudioController, nullptr);
    ASSERT_NE(Game::MusicController, nullptr);
    // Both controllers share one scene object, so checking one of them for persistence covers the
    // other.
    EXPECT_EQ(&Game::AudioController->GetObject(), &Game::MusicController->GetObject());
    EXPECT_TRUE(IsPersistent(Game::AudioController));
    ASSERT_NE(Game::GlobalSoundEventReceiver, nullptr);
    ASSERT_NE(Game::UiSoundEventReceiver, nullptr);
    EXPECT_EQ(Game::GlobalSoundEventReceiver->GetObject().Name(), "[GlobalSoundEventReceiver]");
    EXPECT_EQ(Game::UiSoundEventReceiver->GetObject().Name(), "[UiSoundEventReceiver]");

    const SoundPart::SoundGlobalConfig& config = *Game::SoundGlobalConfig;
    for (SoundEventReceiver* receiver : {Game::GlobalSoundEventReceiver, Game::UiSoundEventReceiver}) {
        EXPECT_TRUE(IsPersistent(receiver));
        // The receiver picks a channel for a given event; a click stands for the sounds that are
        // not placed in the world.
        const Engine::AudioSource* channel = receiver->GetAudioSourceFor(EventNamed("UiClick"));
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->SpatialBlend, 0.0f) << "the game-wide receivers are not positional";
        EXPECT_EQ(channel->Priority, config.DefaultAudioSource2D->Priority);
        EXPECT_EQ(channel->OutputGroup, config.SfxAudioMixerGroup);
    }

    Step();
    float decibels = 0;
    ASSERT_TRUE(config.AudioMixer->GetFloat("MusicVolume", decibels));
    // Half volume in decibels: 20 * log10(0.5) is about -6.02.
    EXPECT_NEAR(decibels, -6.02f, 0.01f);
    const Engine::AudioSource& music = *Game::MusicController->AudioSource();
    EXPECT_EQ(music.Clip(), config.DefaultMusic->Clips.front());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.OutputGroup, config.MusicMixerGroup);
    EXPECT_GT(MixPeak(), 0.0f) << "the default music is heard";
}

TEST_F(GameInitSoundsTest, TheGameWideServicesOutliveASceneLoad) {
    content.Write("scenes/Empty", R"({"type": "SceneFile", "objects": [{"name": "Nothing"}]})");
    Launch();
    // Refs turn false once their object is destroyed, so they can tell after the load whether the
    // services are still there; a raw pointer could not.
    const Engine::Ref<SoundEventReceiver> ui = Game::UiSoundEventReceiver;
    const Engine::Ref<SoundPart::MusicController> music = Game::MusicController;

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Empty"));
    Step(2);
    EXPECT_TRUE(ui);
    EXPECT_TRUE(music);
    EXPECT_TRUE(music->AudioSource()->IsPlaying());
}

TEST_F(GameInitSoundsTest, EveryShippedSoundEventMixesOnTheInterfaceReceiver) {
    Launch();
    Step();
    for (const char* name : {"UiClick", "Hit", "Punch", "Pickup", "Coin", "Explosion"}) {
        const SoundEventConfig* event = EventNamed(name);
        ASSERT_NE(event, nullptr) << name;
        // Silence first, so that the peak measured after Play belongs to this event and not to the
        // tail of the one before.
        EXPECT_EQ(MixPeak(), 0.0f) << name << ": quiet before";
        Game::UiSoundEventReceiver->Play(event);
        EXPECT_GT(MixPeak(), 0.01f) << name;
        Step(120);  // every one of them is over within two seconds
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(GameInitSoundsTest, AHeadlessSceneSoundsItsParticleHumAndItsButtonClick) {
    // Both files are written before Launch(), since a write forgets loaded assets and the launch
    // loads the sound configuration.
    content.Write("sounds/events/Hum", R"({"type": "SoundEventConfig", "ClipSets": [
        {"PlayType": 0, "OrderType": 10, "Clips": ["sounds/combat/ExplosionRumble"]}]})");
    // The number 1 in soundEventReceiver refers to the object with id 1, so the hum plays through
    // the receiver beside the particle system.
    content.Write("scenes/SoundCheck", R"({"type": "SceneFile", "objects": [
        {"name": "Sparks", "id": 1, "components": [
            {"type": "ParticleSystem", "EmissionEnabled": true},
            {"type": "SoundEventReceiver"},
            {"type": "ParticleEmisionSound", "soundEventReceiver": 1, "emittingSound": "sounds/events/Hum"}]},
        {"name": "Button", "components": [
            {"type": "Button"},
            {"type": "ButtonSimpleSound", "onClickSoundEvent": "sounds/events/UiClick"}]}]})");
    Launch();
    ASSERT_TRUE(Engine::SceneManager::LoadScene("SoundCheck"));
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    auto* sparks = Engine::Find::FirstObjectOfType<Engine::ParticleSystem>();
    auto* button = Engine::Find::FirstObjectOfType<Engine::Button>();
    ASSERT_TRUE(sparks != nullptr && button != nullptr);

    Step(3);
    EXPECT_GT(MixPeak(), 0.01f) << "the hum plays while the sparks emit";
    // Emission is switched off on the particle system alone; the sound component has to notice it
    // within one step.
    sparks->EmissionEnabled = false;
    Step();
    EXPECT_EQ(MixPeak(), 0.0f) << "and stops with them";

    // The mix was silent just before, so the peak after the press comes from the click.
    button->Press();
    EXPECT_GT(MixPeak(), 0.01f) << "a click is heard on the interface receiver";
}

}  // namespace
