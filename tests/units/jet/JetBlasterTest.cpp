/*
 * Blasters are built from templates written into the test's content folder, and the jets they own
 * are followed from switching on until they run dry. Activating takes an idle jet or makes a new
 * one; stopping lets go of it at once, while the jet itself goes on running out for about a
 * second. Splash, damage reports and hit sound depend on the stream having reached its end. The
 * frame counts therefore follow from the jet's growth: it starts at 0.1 of its length, grows by
 * 1/60 a frame, and counts as filled from frame 55.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "units/jet/ExtinguisherJetBlaster.h"
#include "units/jet/JetBlasterBase.h"
#include "units/jet/JetBlasterExample.h"
#include "units/jet/JetParticle.h"
#include "units/jet/JetTestWorld.h"

namespace JetTesting {
namespace {

using Engine::Vector3;
using MainProject::WeaponPart::ExtinguisherJetBlaster;
using Shared::JetPart::Jet;
using Shared::JetPart::JetBlasterBase;

class JetBlasterTest : public JetTestWorld {
protected:
    void SetUp() override {
        JetTestWorld::SetUp();
        // `jetStartPoint` names the child whose id is 1, so the two numbers have to stay the same.
        content.Write("jet/Blaster", R"({"type": "Template", "root": {"name": "Blaster", "components": [
            {"type": "JetBlasterBase", "jetStartPoint": 1, "jetTemplate": "jet/Jet"}],
            "children": [{"name": "Nozzle", "id": 1}]}})");
        // The root sits at height 1, so a start position taken from the nozzle cannot be mistaken
        // for the origin.
        content.Write("jet/ExtinguisherBlaster", R"({"type": "Template", "root": {"name": "Blaster",
            "position": [0, 1, 0], "components": [
            {"type": "ExtinguisherJetBlaster", "jetStartPoint": 1, "jetTemplate": "jet/Jet"}],
            "children": [{"name": "Nozzle", "id": 1}]}})");
    }

    // The template has to carry a component of type `T`, because the result of the lookup is
    // dereferenced at once.
    template <class T>
    T& MakeBlaster(const char* path) {
        return *Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(path)).GetComponent<T>();
    }

    // Counts jets in the scene rather than in the blaster's own list, so it tells a reused jet
    // from a newly made one.
    static int JetCount() { return static_cast<int>(Engine::Find::ObjectsOfType<Jet>(true).size()); }
};

TEST_F(JetBlasterTest, OneJetFlowsAtATimeAndAStoppedOneIsReusedOnlyOnceItHasRunOut) {
    JetBlasterBase& blaster = MakeBlaster<JetBlasterBase>("jet/Blaster");
    blaster.ActivateJet(&end->GetTransform());
    Jet* first = blaster.ActiveJet();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->StartPoint(), blaster.JetStartPoint());
    EXPECT_EQ(first->EndPoint(), &end->GetTransform());
    EXPECT_TRUE(first->IsActive());
    // The jet is not a child of the blaster, so it does not inherit the blaster's movement.
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);

    std::vector<bool> changes;
    first->OnIsActiveChange.Subscribe(this, [&changes](bool value) { changes.push_back(value); });
    blaster.ActivateJet(&nozzle->GetTransform());
    EXPECT_EQ(blaster.ActiveJet(), first);
    EXPECT_EQ(first->EndPoint(), &end->GetTransform()) << "a flowing jet keeps its end";
    // 60 frames fill the stream, so the stop below has a full length to run out.
    Step(60);

    blaster.StopJet();
    // The subscription came after the first activation, so this lone false also shows that the
    // second `ActivateJet` did not switch the jet again.
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(blaster.ActiveJet(), nullptr);
    // The end point and the list entry are given up in the call itself, although the stream is
    // still visible and has yet to run out.
    EXPECT_EQ(first->EndPoint(), nullptr);
    EXPECT_TRUE(blaster.ActiveJets().empty());
    blaster.ActivateJet(&end->GetTransform());
    Jet* second = blaster.ActiveJet();
    EXPECT_NE(second, first) << "the first one is still running out";
    EXPECT_EQ(JetCount(), 2);
    // Running out takes about 55 frames, so after 60 the first jet is idle and free for reuse.
    Step(60);
    EXPECT_EQ(first->CurrentState(), Jet::State::None);

    // The roles are now swapped: the second jet starts running out while the first is idle, so no
    // third one is needed.
    blaster.StopJet();
    blaster.ActivateJet(&end->GetTransform());
    EXPECT_EQ(blaster.ActiveJet(), first) << "the idle one comes back first";
    EXPECT_EQ(JetCount(), 2);
    EXPECT_EQ(blaster.ActiveJets().size(), 1u);
    // The lambda refers to the local `changes`, while the jet lives on in the world after this
    // scope, so the subscription has to end here.
    first->OnIsActiveChange.UnsubscribeAll(this);
}

TEST_F(JetBlasterTest, TheSplashPlaysAtTheEndWhileTheStreamReachesIt) {
    JetBlasterBase& blaster = MakeBlaster<JetBlasterBase>("jet/Blaster");
    blaster.ActivateJet(&end->GetTransform());
    Jet& jet = *blaster.ActiveJet();
    Step();
    Engine::ParticleSystem* splash = jet.GetComponent<Shared::JetPart::JetParticle>()->EndParticle();
    ASSERT_NE(splash, nullptr);
    // After one frame the stream is only at a tenth of its length, so the splash exists but stays
    // silent.
    EXPECT_FALSE(splash->IsPlaying());

    Step(60);
    ASSERT_TRUE(jet.EndIsFilled());
    EXPECT_TRUE(splash->IsPlaying());
    // Starting the splash has to start the effects nested below it too, not just the one on its
    // root.
    EXPECT_TRUE(
        splash->GetTransform().GetChild(0).GetObject().GetComponent<Engine::ParticleSystem>()->IsPlaying());
    EXPECT_EQ(splash->GetTransform().Position(), Vector3(4, 0, 0));

    jet.SetColor(Engine::Color::Green());
    // Green has no red part, so a zero here shows that the jet's colour was passed on to the
    // splash.
    EXPECT_FLOAT_EQ(splash->StartColor.r, 0.0f);

    blaster.StopJet();
    // After 20 frames the stream's start has moved about a third of the way, and its far end still
    // touches the target.
    Step(20);
    EXPECT_TRUE(splash->IsPlaying()) << "the tail still lands while it runs out";
    Step(60);
    EXPECT_EQ(jet.CurrentState(), Jet::State::None);
    // Asks about emitting rather than playing, so drops already in the air make no difference.
    EXPECT_FALSE(splash->IsEmitting());
}

TEST_F(JetBlasterTest, ABlasterWithoutAJetTemplateStaysDryAndSaysSoOnce) {
    content.Write("jet/DryBlaster", R"({"type": "Template", "root": {"name": "Blaster", "components": [
        {"type": "JetBlasterBase", "jetStartPoint": 1}], "children": [{"name": "Nozzle", "id": 1}]}})");
    JetBlasterBase& blaster = MakeBlaster<JetBlasterBase>("jet/DryBlaster");
    // Three tries, each with a frame in between, must leave a single error in the log. Without
    // that limit a blaster activated every frame would flood it.
    for (int frame = 0; frame < 3; ++frame) {
        blaster.ActivateJet(&end->GetTransform());
        Step();
    }
    EXPECT_EQ(blaster.ActiveJet(), nullptr);
    EXPECT_TRUE(blaster.ActiveJets().empty());
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"JetBlasterBase: no jet template is set; the blaster stays dry"});
}

TEST_F(JetBlasterTest, ASplashWhoseEffectSitsBelowItsRootFollowsTheEndAndGoesWithTheJet) {
    // The root has no particle system of its own, only its child has. `PlayOnAwake` is off, so the
    // drops can play only if the jet starts them.
    content.Write("jet/NestedSplash", R"({"type": "Template", "root": {"name": "NestedSplash",
        "children": [{"name": "Drops", "components": [{"type": "ParticleSystem", "PlayOnAwake": false}]}]}})");
    content.Write("jet/NestedJet", R"({"type": "Template", "root": {"name": "Jet", "components": [
        {"type": "Spline", "Nodes": [{"Position": [0, 0, 0], "Direction": [0, 0, 1]},
                                     {"Position": [0, 0, 10], "Direction": [0, 0, 11]}]},
        {"type": "Jet"}, {"type": "JetParticle", "endFxTemplate": "jet/NestedSplash"}]}})");
    Jet& jet = MakeJet("jet/NestedJet");
    jet.SetStartPoint(&nozzle->GetTransform());
    jet.SetEndPoint(&end->GetTransform());
    jet.SetIsActive(true);
    Step(70);
    Engine::ParticleSystem* drops = jet.GetComponent<Shared::JetPart::JetParticle>()->EndParticle();
    ASSERT_NE(drops, nullptr);
    EXPECT_TRUE(drops->IsPlaying());
    // The root is what gets placed at the end, and the effect below it is carried along. Moving
    // only the particle system would leave the root behind.
    EXPECT_EQ(drops->GetTransform().Parent()->Position(), Vector3(4, 0, 0));

    Engine::SceneObject::Destroy(jet.GetObject());
    // The search comes after a frame, so that the destruction has taken effect. It looks for the
    // root's name, since removing just the drops would leave the empty root in the scene.
    Step();
    EXPECT_TRUE(Engine::Find::ObjectByName("NestedSplash") == nullptr);
}

TEST_F(JetBlasterTest, TheExtinguisherBlasterReportsTheEndOnceTheStreamReachesIt) {
    ExtinguisherJetBlaster& blaster = MakeBlaster<ExtinguisherJetBlaster>("jet/ExtinguisherBlaster");
    Engine::Transform* endPoint = blaster.EndPoint();
    ASSERT_NE(endPoint, nullptr);
    EXPECT_EQ(endPoint->GetObject().Name(), ExtinguisherJetBlaster::END_POINT_NAME);
    // Being outside the blaster's hierarchy, the end point stays where it is put when the blaster
    // turns or moves. It also means that the blaster has to remove it itself, as the end of this
    // test checks.
    EXPECT_EQ(endPoint->Parent(), nullptr);
    EXPECT_EQ(endPoint->Position(), Vector3(0, 1, 1)) << "placed one unit ahead when enabled";
    EXPECT_EQ(blaster.CurrentStartPosition(), Vector3(0, 1, 0));

    std::vector<Vector3> reports;
    blaster.OnDoDamage.Subscribe(this, [&reports](Vector3 at) { reports.push_back(at); });
    endPoint->SetPosition({3, 0, 0});
    blaster.SetActive(true);
    Step();
    Jet* jet = blaster.ActiveJet();
    ASSERT_NE(jet, nullptr);
    // The nozzle aims above the end: (3, 0, 0) + up × d/2 − start.
    const Vector3 start(0, 1, 0);
    // The distance is √10, about 3.16, so the target is raised by 1.58. Less the start this gives
    // (3, 0.58, 0), or about (0.98, 0.19, 0) at unit length.
    const Vector3 aim =
        (Vector3(3, 0, 0) + Vector3::Up() * (Vector3::Distance(start, {3, 0, 0}) * 0.5f) - start)
            .Normalized();
    EXPECT_EQ(blaster.JetStartPoint()->Up(), aim);
    // About 51 frames after switching on, the stream is near 0.1 + 50/60 = 0.93, just short of the
    // 0.99 that counts as filled. Ten more frames carry it past.
    Step(50);
    EXPECT_TRUE(reports.empty()) << "nothing before the stream reaches its end";
    Step(10);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), Vector3(3, 0, 0));

    blaster.RestartJet();
    EXPECT_NE(blaster.ActiveJet(), jet) << "a new stream grows from the nozzle";
    EXPECT_EQ(jet->CurrentState(), Jet::State::GrowUp) << "the old one runs out from the next frame";
    Step();
    EXPECT_EQ(jet->CurrentState(), Jet::State::GrowDown);
    // Cleared after the step in which the old stream began to run out, so whatever is collected
    // from here on would have to come from the new one.
    reports.clear();
    Step(5);
    EXPECT_TRUE(reports.empty()) << "the new stream has not reached the end yet";

    // Switching off the object has to end the flow as well, not only a call to `SetActive` on the
    // blaster.
    blaster.GetObject().SetActive(false);
    EXPECT_FALSE(blaster.Active());
    EXPECT_EQ(blaster.ActiveJet(), nullptr);
    // Comes before the blaster is destroyed, because the handler writes into the local `reports`.
    blaster.OnDoDamage.UnsubscribeAll(this);

    // The end point is no child of the blaster, so finding it gone shows that the blaster cleans
    // it up.
    Engine::SceneObject::Destroy(blaster.GetObject());
    Step();
    EXPECT_EQ(Engine::Find::ObjectByName(ExtinguisherJetBlaster::END_POINT_NAME), nullptr);
}

TEST_F(JetBlasterTest, TheHitSoundPlaysWhileTheStreamReachesItsEndAndStopsOnceItNoLongerDoes) {
    // The folder has to exist first, since copy_file does not create missing directories.
    std::filesystem::create_directories(content.Root() / "sounds");
    std::filesystem::copy_file(std::filesystem::path(TOWNHOLD_CONTENT_DIR) / "sounds/combat/Hit1.wav",
                               content.Root() / "sounds/Splash.wav");
    content.Write("sounds/Hit", R"({"type": "SoundEventConfig",
        "ClipSets": [{"PlayType": 0, "OrderType": 10, "Clips": ["sounds/Splash"]}]})");
    content.Write("jet/NoisyBlaster", R"({"type": "Template", "root": {"name": "Blaster", "components": [
        {"type": "ExtinguisherJetBlaster", "jetStartPoint": 1, "jetTemplate": "jet/Jet", "hitSound": "sounds/Hit"}],
        "children": [{"name": "Nozzle", "id": 1}]}})");
    ExtinguisherJetBlaster& blaster = MakeBlaster<ExtinguisherJetBlaster>("jet/NoisyBlaster");
    const auto* sound = Engine::AssetDatabase::Load<SoundPart::SoundEventConfig>("sounds/Hit");
    // The receiver sits on the end point's object, so the sound moves along with the place where
    // the stream lands.
    const auto* receiver = blaster.EndPoint()->GetObject().GetComponent<SoundPart::SoundEventReceiver>();
    ASSERT_NE(receiver, nullptr);
    blaster.EndPoint()->SetPosition({3, 0, 0});
    blaster.SetActive(true);
    // 30 frames bring the stream to roughly 0.6 of its length; the 40 after that take it well
    // beyond frame 55.
    Step(30);
    EXPECT_FALSE(receiver->IsPlay(sound)) << "not before the stream lands";
    Step(40);
    EXPECT_TRUE(receiver->IsPlay(sound));

    // Here the sound differs from the splash: it ends within a frame of the stop and does not wait
    // for the tail to run out.
    blaster.SetActive(false);
    Step();
    EXPECT_FALSE(receiver->IsPlay(sound)) << "a stopped stream is given back and no longer counts";
}

TEST_F(JetBlasterTest, TheExampleKeepsAJetOfItsColourFlowingUnlessItWaitsForTheKey) {
    struct Case {
        const char* autoActive;
        bool flows;
    };
    // The text goes unquoted into the template as a JSON boolean and also into its path, so each
    // case loads its own asset and not the one from the case before.
    const Case cases[] = {{"true", true}, {"false", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoActive);
        const std::string path = std::string("jet/Example-") + c.autoActive;
        content.Write(path, std::string(R"({"type": "Template", "root": {"name": "Example", "components": [
            {"type": "JetBlasterExample", "jetStartPoint": 1, "jetTemplate": "jet/Jet", "endPoint": 2,
             "jetColor": [0, 0, 1, 1], "autoActive": )") +
                                c.autoActive + R"(}],
            "children": [{"name": "Nozzle", "id": 1}, {"name": "Target", "id": 2, "position": [3, 0, 0]}]}})");
        Shared::JetPart::JetBlasterExample& example =
            MakeBlaster<Shared::JetPart::JetBlasterExample>(path.c_str());
        Step(2);
        Jet* jet = example.ActiveJet();
        // Comparing against the expected flag covers both cases: no jet at all is the right result
        // when `autoActive` is false.
        ASSERT_EQ(jet != nullptr, c.flows);
        if (jet != nullptr) {
            EXPECT_FLOAT_EQ(jet->Color().b, 1.0f);
            EXPECT_FLOAT_EQ(jet->Color().r, 0.0f);
            // The nozzle is at the origin and the target 3 units away, so the aim is raised by 3 ×
            // 0.5 = 1.5.
            EXPECT_EQ(example.JetStartPoint()->Up(), Vector3(3, 1.5f, 0).Normalized())
                << "aimed above the target";
            // The example looks after its jet every frame, so one more frame must not replace a
            // jet that already fits.
            Step();
            EXPECT_EQ(example.ActiveJet(), jet) << "a jet of the right colour is kept";
        }
    }
}

}  // namespace
}  // namespace JetTesting
