/*
 * Checks whom a damage or healing zone changes, how often, and what becomes of the effect it puts
 * on a victim. The fixture writes teams, an effect and four zone templates, then PlaceZone and
 * MakeVictim put a zone and units into the world. Physics frames bring the two together, so a test
 * steps until the zone's ListenedHealth() holds the expected entries and counts time from that
 * frame. Results are read from the requests TestHealth keeps and from the effect object that
 * ParticleOf returns. The in-game context must exist before effects are shown, because its pool
 * takes objects back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/hazards/FlameDamageZone.h"
#include "units/hazards/HazardTestSupport.h"
#include "units/hazards/HealingDamageZone.h"
#include "units/teams/TeamConfig.h"

namespace {

using namespace HazardTesting;
using Engine::Vector3;
using MainProject::FlameDamageZone;
using MainProject::InGameContext;
using MainProject::TeamConfig;

constexpr int FRAMES_PER_SECOND = 60;
constexpr float FLAME = 10;  // the zone's default change

// A handle to a unit in the scene: it owns nothing, and copies refer to the same unit. Its methods
// can be const because they change the unit and not the handle.
struct Victim {
    Engine::SceneObject* object = nullptr;
    TestHealth* health = nullptr;

    // Counts requests and not lost points, so a hit on a health already at 0 would still show.
    int Hits() const { return health->Count(HealthChangeEventType::Damage); }
    void MoveTo(Vector3 position) const { object->GetTransform().SetPosition(position); }
};

/// A level with its pools and four zone kinds of 4 x 2 x 4 units: plain fire, fire with an effect on
/// each victim, fire that burns only bandits, and a healing zone.
class FlameDamageZoneTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The files must be written before anything loads them by path, which is why the loads
        // come after all the writes.
        content.Write("teams/Bandits", R"({"type": "TeamConfig"})");
        content.Write("teams/Players", R"({"type": "TeamConfig"})");
        // The effect loops, so it does not stop by itself within a test, and IsPlaying() turning
        // false shows that the zone stopped it.
        content.Write("effects/Burning", R"({"type": "Template", "root": {"name": "Burning", "components": [
            {"type": "ParticleSystem", "Looping": true, "Duration": 1, "RateOverTime": 20}]}})");
        WriteZone("zones/Fire", "FlameDamageZone", "");
        WriteZone("zones/FireWithEffect", "FlameDamageZone", R"(, "particleTemplate": "effects/Burning")");
        WriteZone("zones/BanditFire", "FlameDamageZone", R"(, "listenedTeams": ["teams/Bandits"])");
        WriteZone("zones/Healing", "HealingDamageZone", "");
        bandits = Engine::AssetDatabase::Load<TeamConfig>("teams/Bandits");
        players = Engine::AssetDatabase::Load<TeamConfig>("teams/Players");
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    void TearDown() override {
        // Tears down in the reverse order of SetUp: the context and its pools go while the world
        // still stands.
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    // The fields text is pasted straight after the type's closing quote, so it must be empty or
    // begin with a comma. An empty one for "HealingDamageZone" gives {"type":
    // "HealingDamageZone"}.
    void WriteZone(const std::string& path, const std::string& type, const std::string& fields) {
        content.Write(path, R"({"type": "Template", "root": {"name": "Zone", "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [4, 2, 4]},
            {"type": ")" + type +
                                "\"" + fields + "}]}}");
    }

    FlameDamageZone& PlaceZone(const std::string& path, Vector3 position = {}) {
        Engine::InstantiateParams params;
        params.position = position;
        Engine::SceneObject& zone =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(path), params);
        // Serves the healing zone too, whose template holds only a HealingDamageZone, so that type
        // has to be found as a FlameDamageZone. The result is dereferenced unchecked, so the path
        // must name a zone template.
        return *zone.GetComponent<FlameDamageZone>();
    }

    /// A unit with a team, a health of 50 and `colliders` balls of radius 0.5 on a kinematic body.
    Victim MakeVictim(const std::string& name, Vector3 position, const TeamConfig* team = nullptr,
                      int colliders = 1) {
        Victim made;
        made.object = &Make(name);
        made.object->GetTransform().SetPosition(position);
        made.object->AddComponent<TeamUnit>().team = team;
        made.health = &made.object->AddComponent<TestHealth>();
        for (int i = 0; i < colliders; ++i) {
            // Each ball sits on the unit's own object, so several of them share one health and one
            // position.
            made.object->AddComponent<Engine::SphereCollider>();
        }
        // Being kinematic, the body is not pulled down by gravity and stays where MoveTo puts it.
        made.object->AddComponent<Engine::Rigidbody>().IsKinematic = true;
        return made;
    }

    /// Steps single frames until the zone holds `count` entries; false when it never does.
    bool StepUntilHeld(const FlameDamageZone& zone, size_t count) {
        // Looks before each step, so it returns in the very frame the count is reached. Tests that
        // time the pace rely on this. The look after the loop covers the tenth step.
        for (int frame = 0; frame < 10; ++frame) {
            if (zone.ListenedHealth().size() >= count) {
                return true;
            }
            Step();
        }
        return zone.ListenedHealth().size() >= count;
    }

    bool StepUntilEmpty(const FlameDamageZone& zone) {
        return StepUntil([&] { return zone.ListenedHealth().empty(); });
    }

    /// Steps single frames, at most a second, until `done` holds.
    template <class Done>
    bool StepUntil(Done done) {
        // The condition runs before each step and once more on return, so it must be repeatable
        // and free of side effects.
        for (int frame = 0; frame < FRAMES_PER_SECOND && !done(); ++frame) {
            Step();
        }
        return done();
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }

    Testing::ContentFolder content;
    const TeamConfig* bandits = nullptr;
    const TeamConfig* players = nullptr;
};

TEST_F(FlameDamageZoneTest, HurtsInTheFrameOfEntryThenEveryHalfSecond) {
    FlameDamageZone& zone = PlaceZone("zones/Fire", {1, 0, 2});
    const Victim walker = MakeVictim("Walker", {10, 0, 0});
    // The zone spans x from -1 to 3, so a walker at x = 10 is well outside.
    Step(5);
    EXPECT_EQ(walker.Hits(), 0);

    walker.MoveTo({1, 0.5f, 2});
    ASSERT_TRUE(StepUntilHeld(zone, 1));
    ASSERT_EQ(walker.Hits(), 1);
    // This refers into the vector of requests, which may move its elements when it grows, so it
    // must not be used after the steps below add another hit.
    const HealthChangeRequest& hit = walker.health->requests[0];
    EXPECT_FLOAT_EQ(hit.Value, FLAME);
    EXPECT_FALSE(hit.Origin.HasValue());
    EXPECT_EQ(hit.Force.Force, Vector3::Zero());
    // The point reported is the zone's position, not the victim's, which is 0.5 higher.
    EXPECT_EQ(hit.ChangePoint, Vector3(1, 0, 2));

    // The steps add up to 0.45, 0.55 and 1.05 s after the first hit. They lie just before the
    // half-second mark, just after it, and just after the full second.
    StepSeconds(0.45f);
    EXPECT_EQ(walker.Hits(), 1);
    StepSeconds(0.1f);
    EXPECT_EQ(walker.Hits(), 2);
    StepSeconds(0.5f);
    EXPECT_EQ(walker.Hits(), 3);
}

TEST_F(FlameDamageZoneTest, ChangesOneHealthPerFrame) {
    FlameDamageZone& zone = PlaceZone("zones/Fire");
    const Victim a = MakeVictim("A", {-1, 0.5f, 0});
    const Victim b = MakeVictim("B", {1, 0.5f, 0});
    ASSERT_TRUE(StepUntilHeld(zone, 2));
    // Both balls enter together and the order in which they are listed is not fixed, so the test
    // asks the zone who came first.
    const bool aFirst = zone.ListenedHealth()[0].Health.Get() == a.health;
    const Victim& first = aFirst ? a : b;
    const Victim& second = aFirst ? b : a;
    EXPECT_EQ(first.Hits(), 1);
    EXPECT_EQ(second.Hits(), 0);

    Step();
    EXPECT_EQ(second.Hits(), 1);

    // 33 frames more make 34 since the first victim's hit and 33 since the second's. Both are past
    // the 30 frames of one interval and short of two.
    StepSeconds(0.55f);
    EXPECT_EQ(first.Hits(), 2);
    EXPECT_EQ(second.Hits(), 2);
}

TEST_F(FlameDamageZoneTest, HoldsAHealthOncePerColliderAndReleasesAllOnOneExit) {
    FlameDamageZone& zone = PlaceZone("zones/Fire");
    const Victim twoBalls = MakeVictim("TwoBalls", {0, 0.5f, 0}, nullptr, 2);
    ASSERT_TRUE(StepUntilHeld(zone, 2));
    // The zone makes one change per frame, so the second entry of the same health gets its turn in
    // the next frame, which makes two hits.
    Step();
    EXPECT_EQ(twoBalls.Hits(), 2);
    StepSeconds(0.55f);
    EXPECT_EQ(twoBalls.Hits(), 4);

    // The exit is handled inside this call, so the list is checked without a step. One ball is
    // still inside the zone, yet both entries of the health go.
    twoBalls.object->GetComponents<Engine::SphereCollider>()[1]->SetEnabled(false);
    EXPECT_TRUE(zone.ListenedHealth().empty());
    StepSeconds(1);
    EXPECT_EQ(twoBalls.Hits(), 4);
}

TEST_F(FlameDamageZoneTest, ListensOnlyToItsTeams) {
    struct Case {
        const char* name;
        const TeamConfig* team;
        bool hurt;
    };
    const std::vector<Case> cases = {
        {"bandit", bandits, true},
        {"player", players, false},
        {"no team", nullptr, false},
    };
    FlameDamageZone& zone = PlaceZone("zones/BanditFire");
    std::vector<Victim> victims;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The units stand at x = -1.5, 0 and 1.5. With a radius of 0.5 they all fit within the
        // zone's reach of 2 and do not touch each other.
        victims.push_back(
            MakeVictim(cases[i].name, {-1.5f + 1.5f * static_cast<float>(i), 0.5f, 0}, cases[i].team));
    }
    // A body with a collider but no health must neither be listed nor upset the zone.
    Engine::SceneObject& bare = Make("NoHealth");
    bare.AddComponent<Engine::SphereCollider>();
    bare.AddComponent<Engine::Rigidbody>().IsKinematic = true;

    StepSeconds(0.2f);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(victims[i].Hits() > 0, cases[i].hurt) << cases[i].name;
    }
    // One entry is left for the bandit. The others are not held at all, rather than held and
    // spared.
    EXPECT_EQ(zone.ListenedHealth().size(), 1u);
}

TEST_F(FlameDamageZoneTest, EveryWayOfLeavingEndsTheHurt) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and work only through the
        // victim passed in.
        void (*leave)(const Victim&);
    };
    const std::vector<Case> cases = {
        {"walks out",
         [](const Victim& v) {
             // Keeps x, so the walker leaves along z and does not come near the zones of the other
             // cases, which stand 20 apart along x.
             v.MoveTo({v.object->GetTransform().Position().x, 0.5f, 10});
         }},
        {"collider switched off",
         [](const Victim& v) { v.object->GetComponent<Engine::SphereCollider>()->SetEnabled(false); }},
        {"object switched off", [](const Victim& v) { v.object->SetActive(false); }},
        {"back to the pool", [](const Victim& v) { InGameContext::Current->ObjectsPool->Push(v.object); }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Vector3 at(20.0f * static_cast<float>(i), 0, 0);
        FlameDamageZone& zone = PlaceZone("zones/FireWithEffect", at);
        const Victim victim = MakeVictim(cases[i].name, at + Vector3(0, 0.5f, 0));
        ASSERT_TRUE(StepUntilHeld(zone, 1));
        // Makes sure the effect was there, or the check for its absence after leaving would prove
        // nothing.
        ASSERT_NE(zone.ParticleOf(victim.health), nullptr);
        const int hits = victim.Hits();

        cases[i].leave(victim);
        ASSERT_TRUE(StepUntilEmpty(zone));
        EXPECT_EQ(zone.ParticleOf(victim.health), nullptr);
        // One second spans two intervals, so a victim still held would be hit again.
        StepSeconds(1);
        EXPECT_EQ(victim.Hits(), hits);
    }
}

TEST_F(FlameDamageZoneTest, EffectFollowsItsVictimThenFadesAfterTheExit) {
    FlameDamageZone& zone = PlaceZone("zones/FireWithEffect");
    const Victim walker = MakeVictim("Walker", {0, 0.5f, 0});
    ASSERT_TRUE(StepUntilHeld(zone, 1));
    Engine::SceneObject* effect = zone.ParticleOf(walker.health);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), Vector3(0, 0.5f, 0));
    walker.MoveTo({1, 0.5f, 1});
    Step();
    EXPECT_EQ(effect->GetTransform().Position(), Vector3(1, 0.5f, 1));

    walker.MoveTo({10, 0.5f, 0});
    ASSERT_TRUE(StepUntilEmpty(zone));
    // At the exit the effect only stops playing. Its object stays active and goes on following for
    // a while.
    EXPECT_FALSE(effect->GetComponent<Engine::ParticleSystem>()->IsPlaying());
    StepSeconds(1);
    walker.MoveTo({12, 0.5f, 0});
    Step();
    EXPECT_EQ(effect->GetTransform().Position(), Vector3(12, 0.5f, 0));  // still following
    // 61 frames have passed since the exit and this part adds 61 more, so the last move comes just
    // after 2 s, when the effect no longer follows.
    StepSeconds(1);
    walker.MoveTo({14, 0.5f, 0});
    Step();
    EXPECT_EQ(effect->GetTransform().Position(), Vector3(12, 0.5f, 0));  // left behind to fade
    EXPECT_TRUE(effect->IsActiveSelf());
    // 66 more frames make 188 since the exit, past the 180 frames of 3 s.
    StepSeconds(1.1f);
    EXPECT_FALSE(effect->IsActiveSelf());  // back in the pool 3 s after the exit
}

TEST_F(FlameDamageZoneTest, DeathInsideDropsTheVictimAndItsEffect) {
    FlameDamageZone& zone = PlaceZone("zones/FireWithEffect");
    Victim dying = MakeVictim("Dying", {0, 0.5f, 0});
    // Leaves room for exactly two hits: 20 to 10 on entry and 10 to 0 half a second later, well
    // within the second StepUntil allows.
    dying.health->current = 2 * FLAME;
    ASSERT_TRUE(StepUntilHeld(zone, 1));
    Engine::SceneObject* effect = zone.ParticleOf(dying.health);
    ASSERT_NE(effect, nullptr);

    // The exact comparison with 0 holds because TestHealth clamps at 0.
    ASSERT_TRUE(StepUntil([&] { return dying.health->current == 0; }));
    EXPECT_TRUE(zone.ListenedHealth().empty());
    EXPECT_EQ(zone.ParticleOf(dying.health), nullptr);
    EXPECT_FALSE(effect->GetComponent<Engine::ParticleSystem>()->IsPlaying());

    // The body stays inside the zone, so the final count of two hits also shows that a dead victim
    // is not picked up again. Unlike after an exit, the effect does not follow this move.
    dying.MoveTo({1, 0.5f, 1});
    StepSeconds(2.9f);
    EXPECT_EQ(effect->GetTransform().Position(), Vector3(0, 0.5f, 0));  // follows nobody
    EXPECT_TRUE(effect->IsActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(effect->IsActiveSelf());  // back in the pool 3 s after the death
    EXPECT_EQ(dying.Hits(), 2);
}

TEST_F(FlameDamageZoneTest, HealingZoneHealsAtTheSamePace) {
    FlameDamageZone& zone = PlaceZone("zones/Healing");
    const Victim hurt = MakeVictim("Hurt", {0, 0.5f, 0});
    ASSERT_TRUE(StepUntilHeld(zone, 1));
    // The healing also starts in the frame of entry: 50 becomes 60, then 70 after one interval.
    EXPECT_FLOAT_EQ(hurt.health->current, 60);
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(hurt.health->current, 70);
    ASSERT_EQ(hurt.health->Count(HealthChangeEventType::Heal), 2);
    EXPECT_EQ(hurt.Hits(), 0);
    EXPECT_FALSE(hurt.health->requests[0].Origin.HasValue());
}

TEST_F(FlameDamageZoneTest, SwitchedOffZoneGivesItsEffectsBackAndHoldsAgainWhenOn) {
    FlameDamageZone& zone = PlaceZone("zones/FireWithEffect");
    const Victim walker = MakeVictim("Walker", {0, 0.5f, 0});
    ASSERT_TRUE(StepUntilHeld(zone, 1));
    Engine::SceneObject* effect = zone.ParticleOf(walker.health);
    ASSERT_NE(effect, nullptr);

    zone.GetObject().SetActive(false);
    // Switching the zone off puts the effect away at once, without the 3 s it gets after an exit.
    EXPECT_FALSE(effect->IsActiveSelf());
    EXPECT_TRUE(zone.ListenedHealth().empty());
    StepSeconds(1);
    const int hits = walker.Hits();

    zone.GetObject().SetActive(true);
    ASSERT_TRUE(StepUntilHeld(zone, 1));
    // The walker never moved, so the zone has to find it again by itself, and hold it once with no
    // entry left from before.
    EXPECT_EQ(zone.ListenedHealth().size(), 1u);
    EXPECT_EQ(walker.Hits(), hits + 1);
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
