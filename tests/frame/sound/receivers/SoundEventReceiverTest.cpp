/*
 * Exercises the receiver that plays sound events on a game object. Each channel an event names
 * gets its own audio source, and events without a channel share the default one. An event's clip
 * sets are sorted by role: a start plays first, a loop holds the event active until it is stopped,
 * and an ending follows. One-shot sets are mixed on top and never make the event active. The tests
 * read the sources' state right after a call or after stepping frames, often with game time
 * paused, since locks and start clips run on real time.
 */
#include <gtest/gtest.h>

#include "frame/sound/receivers/SoundChannelConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "tests/frame/sound/SoundTestSupport.h"

namespace {

using Engine::AudioSource;
using SoundPart::SoundChannelConfig;
using SoundPart::SoundEventConfig;
using SoundPart::SoundEventReceiver;
using namespace SoundTesting;

class SoundEventReceiverTest : public SoundWorld {
protected:
    SoundEventReceiver& Receiver(const std::string& name = "Speaker") {
        return Make(name).AddComponent<SoundEventReceiver>();
    }

    /// Stays active until stopped: a looping clip and no start.
    SoundEventConfig& Looping(const SoundChannelConfig* channel = nullptr) {
        return Event({Set(PlayType::Default, OrderType::Loop, {Clip(1.0f)})}, channel);
    }

    // Counts the sources on the receiver's own object and leaves out those on its children.
    static int SourceCount(const SoundEventReceiver& receiver) {
        int count = 0;
        for (const auto& component : receiver.GetObject().Components()) {
            count += dynamic_cast<const AudioSource*>(component.get()) != nullptr ? 1 : 0;
        }
        return count;
    }

    // Two plain configs with equal contents: channels are told apart by address.
    SoundChannelConfig channelX;
    SoundChannelConfig channelY;
};

// Playing the locker forbids the locked event for one second, but only on the same receiver and
// the same channel, where having no channel counts as a channel too.
TEST_F(SoundEventReceiverTest, LockRulesHoldBackAnEventOnlyOnTheirOwnChannelAndReceiver) {
    struct Case {
        const char* name;
        bool lockerOnX;  // else the default channel
        bool lockedOnX;
        bool sameReceiver;
        float secondsLater;  // real time, during a pause
        bool lockedPlays;
    };
    const Case cases[] = {
        {"same channel within the lock", true, true, true, 0.5f, false},
        {"default channel within the lock", false, false, true, 0.5f, false},
        {"same channel after the lock", true, true, true, 1.1f, true},
        {"other channel", true, false, true, 0.5f, true},
        {"other receiver", true, true, false, 0.5f, true},
    };
    for (const Case& c : cases) {
        SoundEventReceiver& first = Receiver("First");
        SoundEventReceiver& second = Receiver("Second");
        SoundEventConfig& locked = Looping(c.lockedOnX ? &channelX : nullptr);
        // A one-shot does not become active, so only its lock rule can keep the locked event from
        // playing.
        SoundEventConfig& locker = Event({Set(PlayType::OneShot, OrderType::Start, {Clip(0.1f)})},
                                         c.lockerOnX ? &channelX : nullptr);
        // The rule without an event must match nothing. Its 5 s outlast every row, so if it held
        // back all events the row that waits 1.1 s would fail.
        locker.LockRules = {{&locked, 1.0f}, {nullptr, 5.0f}};
        Engine::Time::SetTimeScale(0);  // locks count real time

        first.Play(&locker);
        // 0.5 s is 30 frames and falls inside the lock of 1 s; 1.1 s is 66 frames and falls after
        // it.
        Step(static_cast<int>(c.secondsLater * 60));
        SoundEventReceiver& target = c.sameReceiver ? first : second;
        target.Play(&locked);

        // The locked event loops, so being active shows that it was let through and not that it
        // already ended.
        EXPECT_EQ(target.IsPlay(&locked), c.lockedPlays) << c.name;
        Engine::Time::SetTimeScale(1);
        Engine::SceneObject::Destroy(first.GetObject());
        Engine::SceneObject::Destroy(second.GetObject());
        Step();
    }
}

TEST_F(SoundEventReceiverTest, EventsOnOneChannelCutEachOtherAndOtherChannelsSoundTogether) {
    struct Case {
        const char* name;
        bool firstOnX;
        const SoundChannelConfig* secondChannel;
        bool bothPlay;
        int sources;  // the default player plus one per channel used
    };
    // The default player exists even when no event uses it, so one named channel makes two sources
    // and two named channels make three.
    const Case cases[] = {
        {"both on the default channel", false, nullptr, false, 1},
        {"both on one channel", true, &channelX, false, 2},
        {"two channels", true, &channelY, true, 3},
        {"default and a channel", false, &channelX, true, 2},
    };
    for (const Case& c : cases) {
        SoundEventReceiver& receiver = Receiver();
        SoundEventConfig& first = Looping(c.firstOnX ? &channelX : nullptr);
        SoundEventConfig& second = Looping(c.secondChannel);

        receiver.Play(&first);
        receiver.Play(&second);

        EXPECT_TRUE(receiver.IsPlay(&second)) << c.name;
        EXPECT_EQ(receiver.IsPlay(&first), c.bothPlay) << c.name;
        EXPECT_EQ(SourceCount(receiver), c.sources) << c.name;
        // Both events share a source exactly when they share a channel. The right side says so for
        // these rows, where the second channel is Y only if the first is X.
        EXPECT_EQ(receiver.GetAudioSourceFor(&first) == receiver.GetAudioSourceFor(&second),
                  c.firstOnX == (c.secondChannel == &channelX))
            << c.name;
        Engine::SceneObject::Destroy(receiver.GetObject());
        Step();
    }
}

TEST_F(SoundEventReceiverTest, AuthoredPlayersServeTheirChannelsAndNewChannelsCloneTheDefaultPlayer) {
    content.Write("audio/channels/X", R"({"type": "SoundChannelConfig"})");
    content.Write("audio/channels/Y", R"({"type": "SoundChannelConfig"})");
    // The numbers in the receiver's lists are object ids within this template: 1 is the speaker
    // itself, 2 and 3 are its children. Channel X is listed twice and Y has no source, to show
    // which entry wins and what an empty one leads to.
    content.Write("templates/Speaker", R"({"type": "Template", "root": {
        "name": "Speaker", "id": 1,
        "components": [
            {"type": "AudioSource", "PlayOnAwake": false, "SpatialBlend": 0.25, "Priority": 7, "RolloffMode": 2,
             "CustomRolloffCurve": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 0.5}]},
            {"type": "SoundEventReceiver", "defaultChannelAudioSource": 1, "channelAudioSources": [
                {"SoundChannel": "audio/channels/X", "AudioSource": 2},
                {"SoundChannel": "audio/channels/X", "AudioSource": 3},
                {"SoundChannel": "audio/channels/Y", "AudioSource": null}]}],
        "children": [
            {"name": "Early", "id": 2, "components": [{"type": "AudioSource", "PlayOnAwake": false}]},
            {"name": "Late", "id": 3, "components": [{"type": "AudioSource", "PlayOnAwake": false}]}]}})");
    const auto* speaker = Engine::AssetDatabase::Load<Engine::Template>("templates/Speaker");
    const auto* x = Engine::AssetDatabase::Load<SoundChannelConfig>("audio/channels/X");
    const auto* y = Engine::AssetDatabase::Load<SoundChannelConfig>("audio/channels/Y");
    ASSERT_TRUE(speaker != nullptr && x != nullptr && y != nullptr);
    Engine::SceneObject& object = Engine::Instantiate(*speaker);
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    SoundEventReceiver& receiver = *object.GetComponent<SoundEventReceiver>();
    AudioSource& authored = *object.GetComponent<AudioSource>();

    // No event means no channel, which leads to the default player.
    EXPECT_EQ(receiver.GetAudioSourceFor(nullptr), &authored);
    EXPECT_EQ(receiver.GetAudioSourceFor(&Looping(x)),
              object.GetTransform().Find("Late")->GetObject().GetComponent<AudioSource>())
        << "a later entry for a channel replaces an earlier one";

    // The null entry gives Y no player, so the receiver adds one to its own object and copies the
    // default player's settings, the rolloff curve included.
    AudioSource* made = receiver.GetAudioSourceFor(&Looping(y));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->GetObject(), &object);
    EXPECT_NE(made, &authored);
    EXPECT_FLOAT_EQ(made->SpatialBlend, 0.25f);
    EXPECT_EQ(made->Priority, 7);
    EXPECT_EQ(made->RolloffMode, Engine::AudioRolloffMode::Custom);
    EXPECT_EQ(made->CustomRolloffCurve.size(), 2u);
    EXPECT_FALSE(made->PlayOnAwake);
    // The default player and the copy made for Y; X uses the source on the child Late, which is
    // not counted here.
    EXPECT_EQ(SourceCount(receiver), 2);

    // A new priority has to reach sources made earlier as well.
    receiver.SetPriority(3);
    EXPECT_EQ(receiver.Priority(), 3);
    EXPECT_EQ(made->Priority, 3);
}

TEST_F(SoundEventReceiverTest, TheStartClipIsWaitedInRealTimeThenTheEndingPlays) {
    const Engine::AudioClip* start = Clip(2.0f);
    const Engine::AudioClip* ending = Clip(0.3f);
    // The ending is listed before the start on purpose: the order type decides what plays first,
    // not the position in the list.
    SoundEventConfig& event = Event({Set(PlayType::Default, OrderType::Ending, {ending}),
                                     Set(PlayType::Default, OrderType::Start, {start}, 0.5f)});
    SoundEventReceiver& receiver = Receiver();
    AudioSource& source = *receiver.GetAudioSourceFor(&event);
    Engine::Time::SetTimeScale(0);  // a pause holds game time, not sounds

    receiver.Play(&event);
    EXPECT_EQ(source.Clip(), start) << "the start plays inside the call";
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.Loop);
    EXPECT_FLOAT_EQ(source.Volume, 0.5f);
    Step(114);  // 1.9 s
    EXPECT_EQ(source.Clip(), start);
    EXPECT_TRUE(receiver.IsPlay(&event));
    Step(12);  // 2.1 s
    // The start lasts 2.0 s, so the change falls between the checks at 1.9 s and 2.1 s, even
    // though game time stands still.
    EXPECT_EQ(source.Clip(), ending);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume, 1.0f);
    // An event stops being active when its ending begins, although the source still sounds.
    EXPECT_FALSE(receiver.IsPlay(&event));
    // 30 frames are 0.5 s, longer than the ending of 0.3 s.
    Step(30);
    EXPECT_FALSE(receiver.IsPlaying()) << "the ending ran out by itself";
}

TEST_F(SoundEventReceiverTest, ALoopingEventStaysActiveUntilStoppedAndStopsOnlyItself) {
    const Engine::AudioClip* start = Clip(0.5f);
    const Engine::AudioClip* loop = Clip(0.25f);
    const Engine::AudioClip* ending = Clip(0.25f);
    SoundEventConfig& engine = Event({Set(PlayType::Default, OrderType::Start, {start}),
                                      Set(PlayType::Default, OrderType::Loop, {loop}, 0.8f),
                                      Set(PlayType::Default, OrderType::Ending, {ending}, 0.6f)});
    SoundEventConfig& other = Looping();
    SoundEventReceiver& receiver = Receiver();
    AudioSource& source = *receiver.GetAudioSourceFor(nullptr);

    receiver.Play(&engine, 0.5f);
    // The start takes 30 frames, so after 40 the loop has taken over, at 0.5 * 0.8 = 0.4.
    Step(40);
    EXPECT_EQ(source.Clip(), loop);
    EXPECT_TRUE(source.Loop);
    EXPECT_FLOAT_EQ(source.Volume, 0.4f) << "the call's scale times the set's";
    // One more second is four rounds of the 0.25 s loop, which shows that nothing ends it by
    // itself.
    Step(60);
    EXPECT_TRUE(receiver.IsPlay(&engine));
    EXPECT_TRUE(receiver.IsPlaying());

    receiver.Stop(&other);
    EXPECT_EQ(source.Clip(), loop) << "stopping an event that is not active does nothing";

    receiver.Stop(&engine);
    EXPECT_EQ(source.Clip(), ending);
    EXPECT_FALSE(source.Loop);
    // The scale given to Play does not carry over to the ending: it has the set's own 0.6 and not
    // 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(source.Volume, 0.6f);
    EXPECT_FALSE(receiver.IsPlay(&engine));
    receiver.Stop(&engine);
    EXPECT_EQ(source.Clip(), ending) << "a second stop finds nothing active";
}

// Stop must also cancel the wait for the start's end, or the loop would begin later on a channel
// that was already stopped.
TEST_F(SoundEventReceiverTest, StoppingDuringTheStartSkipsTheLoop) {
    const Engine::AudioClip* loop = Clip(0.25f);
    SoundEventConfig& event = Event({Set(PlayType::Default, OrderType::Start, {Clip(1.0f)}),
                                     Set(PlayType::Default, OrderType::Loop, {loop})});
    SoundEventReceiver& receiver = Receiver();
    AudioSource& source = *receiver.GetAudioSourceFor(nullptr);

    receiver.Play(&event);
    Step(10);
    receiver.Stop(&event);
    EXPECT_EQ(source.Clip(), nullptr) << "no ending: the channel falls silent";
    // Together with the first 10 frames this passes the 60 frames of the start, when the loop
    // would have been due.
    Step(90);
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_FALSE(receiver.IsPlay(&event));
}

// One-shot sets all sound at once, whatever their order type, and a set without clips is passed
// over.
TEST_F(SoundEventReceiverTest, OneShotSetsSoundTogetherWithoutMakingTheEventActive) {
    SoundEventConfig& event = Event({Set(PlayType::OneShot, OrderType::Loop, {Clip(0.5f, 0.2f)}),
                                     Set(PlayType::OneShot, OrderType::Start, {Clip(0.5f, 0.3f)}),
                                     Set(PlayType::OneShot, OrderType::Start, {})});
    SoundEventReceiver& receiver = Receiver();
    AudioSource& source = *receiver.GetAudioSourceFor(nullptr);

    receiver.Play(&event);
    // Clips have a constant level, so the two layers add up to 0.2 + 0.3 = 0.5.
    EXPECT_NEAR(MixPeak(64), 0.5f, 1e-3f) << "both layers at once";
    // One-shots go past the source's clip, which leaves that free for start, loop and ending
    // clips.
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_FALSE(receiver.IsPlay(&event));
    receiver.Stop(&event);
    EXPECT_GT(MixPeak(64), 0.0f) << "stop finds nothing active and leaves the one-shots alone";
}

// The empty event still takes the channel over: the looping event is no longer active, while its
// clip goes on sounding.
TEST_F(SoundEventReceiverTest, AnEventWithoutClipSetsLeavesTheChannelsSoundAlone) {
    SoundEventConfig& looping = Looping();
    SoundEventConfig& empty = Event({});
    SoundEventReceiver& receiver = Receiver();
    AudioSource& source = *receiver.GetAudioSourceFor(nullptr);

    receiver.Play(&looping);
    receiver.Play(&empty);
    EXPECT_EQ(source.Clip(), looping.ClipSets[0].Clips[0]);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(receiver.IsPlay(&looping));
    EXPECT_FALSE(receiver.IsPlay(&empty));
    // Null is ignored by both calls and logs no error.
    receiver.Play(nullptr);
    receiver.Stop(nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SoundEventReceiverTest, SequenceSetsCountPerChannelAndResetStartsAgain) {
    const Engine::AudioClip* a = Clip(0.1f);
    const Engine::AudioClip* b = Clip(0.1f);
    const Engine::AudioClip* c = Clip(0.1f);
    SoundEventConfig& event =
        Event({Set(PlayType::Default, OrderType::Loop, {a, b, c}, 1, Selection::Sequence)});
    SoundEventReceiver& receiver = Receiver();
    SoundEventReceiver& elsewhere = Receiver("Elsewhere");
    AudioSource& source = *receiver.GetAudioSourceFor(nullptr);

    std::vector<const Engine::AudioClip*> picked;
    // Each Play cuts the one before it and takes the next clip, so no frames are needed; the
    // fourth pick wraps round to the first clip.
    for (int i = 0; i < 5; ++i) {
        receiver.Play(&event);
        picked.push_back(source.Clip());
    }
    EXPECT_EQ(picked, (std::vector<const Engine::AudioClip*>{a, b, c, a, b}));

    elsewhere.Play(&event);
    EXPECT_EQ(elsewhere.GetAudioSourceFor(nullptr)->Clip(), a) << "another receiver counts on its own";

    // After the five picks the next would be c, so hearing a shows that the count went back to the
    // beginning.
    receiver.Reset(&event);
    receiver.Play(&event);
    EXPECT_EQ(source.Clip(), a);
}

TEST_F(SoundEventReceiverTest, ARandomLoopStartsSomewhereInsideItsClip) {
    const Engine::AudioClip* loop = Clip(1.0f);
    SoundEventConfig& event = Event({Set(PlayType::Default, OrderType::LoopRandom, {loop})});
    SoundEventReceiver& receiver = Receiver();
    AudioSource& source = *receiver.GetAudioSourceFor(nullptr);

    bool movedOff = false;
    // One draw may land near the clip's start by chance. Each has to lie within the clip, and it
    // is enough that one of the twenty lies more than 0.01 s in.
    for (int i = 0; i < 20; ++i) {
        receiver.Play(&event);
        ASSERT_EQ(source.Clip(), loop);
        EXPECT_TRUE(source.Loop);
        EXPECT_GE(source.Time(), 0.0f);
        EXPECT_LT(source.Time(), loop->Length());
        movedOff = movedOff || source.Time() > 0.01f;
    }
    EXPECT_TRUE(movedOff);
}

// A receiver added to an inactive object has not woken yet, so each of these calls must first
// build the players it needs. Waking later must find them and add no more.
TEST_F(SoundEventReceiverTest, CallsBeforeTheReceiverWokeSetItUpFirst) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*call)(SoundEventReceiver&, const SoundEventConfig&);
        int sources;  // the default player, and the channel's when the call names the event
    };
    // The first three calls name an event on channel X and so make that channel's player too;
    // Priority needs only the default player, whose untouched priority is 128.
    const Case cases[] = {
        {"Stop", [](SoundEventReceiver& r, const SoundEventConfig& e) { r.Stop(&e); }, 2},
        {"Reset", [](SoundEventReceiver& r, const SoundEventConfig& e) { r.Reset(&e); }, 2},
        {"GetAudioSourceFor",
         [](SoundEventReceiver& r, const SoundEventConfig& e) {
             EXPECT_NE(r.GetAudioSourceFor(&e), nullptr);
         },
         2},
        {"Priority", [](SoundEventReceiver& r, const SoundEventConfig&) { EXPECT_EQ(r.Priority(), 128); }, 1},
    };
    for (const Case& c : cases) {
        Engine::SceneObject& object = Make("Asleep");
        // Comes before the component is added, since adding it to an active object would wake it
        // at once.
        object.SetActive(false);
        SoundEventReceiver& receiver = object.AddComponent<SoundEventReceiver>();
        c.call(receiver, Looping(&channelX));
        EXPECT_EQ(SourceCount(receiver), c.sources) << c.name;
        object.SetActive(true);
        EXPECT_EQ(SourceCount(receiver), c.sources) << c.name << ": waking sets up nothing twice";
        Engine::SceneObject::Destroy(object);
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

// Listens to the mix itself instead of the source's state. At full volume the clip's constant
// level of 0.5 is the peak, and after Stop, with no ending set, the mix is silent without another
// frame.
TEST_F(SoundEventReceiverTest, PlayingMixesSoundAndStoppingSilencesIt) {
    SoundEventConfig& event = Event({Set(PlayType::Default, OrderType::Loop, {Clip(0.5f)})});
    SoundEventReceiver& receiver = Receiver();
    EXPECT_EQ(MixPeak(), 0.0f);

    receiver.Play(&event);
    Step(3);
    EXPECT_NEAR(MixPeak(), 0.5f, 1e-3f);
    receiver.Stop(&event);
    EXPECT_EQ(MixPeak(), 0.0f);
}

}  // namespace
