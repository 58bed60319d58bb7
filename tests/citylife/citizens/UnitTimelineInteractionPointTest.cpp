/*
 * Plays a one-second cutscene through an interaction spot and checks when the spot is busy,
 * resting or free again. The fixture puts a clip on the director's unit track and spawns a
 * citizen; MakeSpot() then builds a spot of either point type, tied to that director by its JSON.
 * Each test starts the interaction and lets it run out, starts it twice, disables the spot or
 * breaks its joint. The outcome is read from the interaction, the director and the citizen's
 * parent, which is the director while the cutscene plays.
 */
#include <gtest/gtest.h>

#include <map>

#include "citylife/citizens/DynamicObjectTimelineInteractionPoint.h"
#include "citylife/citizens/UnitTimelineInteractionPoint.h"
#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/TimeLineInteraction.h"
#include "levelscript/cutscene/UnitTimelineAsset.h"
#include "platform/core/Time.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "units/stats/UnitStatType.h"
#include "units/stats/UnitStatsExtensions.h"

namespace Testing {
namespace {

using MainProject::DynamicObjectTimelineInteractionPoint;
using MainProject::UnitTimelineInteractionPoint;
using MainProject::UnitPart::UnitStatsExtensions;
using MainProject::UnitPart::UnitStatType;

// Equals the CooldownAfterUse of 3 written in the JSON of the tests below; the two have to change
// together.
constexpr float COOLDOWN = 3.0f;

/// A dance spot playing a one-second cutscene for a citizen.
class UnitTimelineInteractionPointTest : public CutsceneTestWorld {
protected:
    void SetUp() override {
        CutsceneTestWorld::SetUp();
        AddClip<MainProject::UnitTimelineAsset>(
            AddTrack("Unit", Engine::TrackKind::Game, MainProject::UNIT_TIMELINE_TRACK), 0, 1);
        Load();
        citizen = &Spawn("templates/units/Citizen", {9, 0, 0});
        Step();
    }

    /// A spot on its own object, set from `fields` with the director as object 1.
    template <class Point>
    Point& MakeSpot(const std::string& fields) {
        Engine::SceneObject& object = Make("DanceSpot");
        // Off until its references are resolved, so the point first becomes active with its
        // timeline set.
        object.SetActive(false);
        Point& point = object.AddComponent<Point>();
        // A reference in the JSON is an object number, so "timeline": 1 finds the director through
        // this map. The map is passed by address and has to outlive RunDeferred().
        std::map<int, Engine::SceneObject*> ids{{1, &director->GetObject()}};
        Engine::ReadContext read("test");
        read.SetObjectIds(&ids);
        Engine::ReadFields(point, Engine::Json::parse(fields), read);
        read.RunDeferred();
        object.SetActive(true);
        return point;
    }

    // Reads the current value, so a gain is measured as the difference between two calls.
    float Pleasure() const { return UnitStatsExtensions::Get(citizen->Stats(), UnitStatType::Pleasure); }

    MainProject::UnitPart::UnitObject* citizen = nullptr;
};

TEST_F(UnitTimelineInteractionPointTest,
       WithCompletionActionsTheSpotRestsAfterItsCutsceneWithoutThemItIsFreeAtOnce) {
    struct Case {
        const char* name;
        const char* fields;
        bool freeRightAfter;
        float pleasureGained;
    };
    const Case cases[] = {
        {"without actions", R"({"timeline": 1, "CooldownAfterUse": 3})", true, 0.0f},
        {"with actions",
         R"({"timeline": 1, "CooldownAfterUse": 3, "onCompleteActions": ["props/cutscene/DancePleasure"]})",
         false, 20.0f},
    };
    // The cases share one world and one citizen. Pleasure is therefore compared with its value
    // before the case, and the spot is destroyed at the end so that the next case starts with its
    // own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& spot = MakeSpot<UnitTimelineInteractionPoint>(c.fields);
        ASSERT_TRUE(spot.CanInteract(*citizen));
        const float pleasureBefore = Pleasure();
        const auto interaction = spot.StartInteraction(*citizen);
        EXPECT_TRUE(spot.IsBusy());
        EXPECT_FALSE(spot.CanInteract(*citizen));
        // A tenth of a second more than the cutscene, so it has ended but a three-second rest has
        // barely begun.
        Seconds(1.1f);
        ASSERT_TRUE(interaction->IsCompleted());
        EXPECT_EQ(spot.CanInteract(*citizen), c.freeRightAfter);
        EXPECT_NEAR(Pleasure() - pleasureBefore, c.pleasureGained, 0.01f);
        // Brings the time since the start to 4.1 s, just past the one second of playing plus three
        // of rest.
        Seconds(COOLDOWN);
        EXPECT_TRUE(spot.CanInteract(*citizen)) << "rested";
        EXPECT_EQ(spot.Uses(), 1);
        Engine::SceneObject::Destroy(spot.GetObject());
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitTimelineInteractionPointTest,
       StartingAgainWhileItPlaysInterruptsTheFirstReportsAndPlaysTheSecond) {
    auto& spot = MakeSpot<UnitTimelineInteractionPoint>(R"({"timeline": 1})");
    const auto first = spot.StartInteraction(*citizen);
    Seconds(0.5f);
    // The second start comes halfway through and is not refused: it ends the first interaction,
    // logs an error and rewinds the director. No step follows, so all of this has to happen inside
    // the call.
    const auto second = spot.StartInteraction(*citizen);
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_FALSE(second->IsCompleted());
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_FLOAT_EQ(director->Time(), 0.0f) << "played again from its start";
    EXPECT_EQ(citizen->GetTransform().Parent(), &director->GetTransform());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], UnitTimelineInteractionPoint::RESTART_ERROR);
}

TEST_F(UnitTimelineInteractionPointTest, DisablingTheSpotMidCutsceneInterruptsItAndStartsTheRest) {
    auto& spot = MakeSpot<UnitTimelineInteractionPoint>(R"({"timeline": 1, "CooldownAfterUse": 3})");
    const auto interaction = spot.StartInteraction(*citizen);
    Seconds(0.5f);
    // Disabling has to clean up at once, as no step follows before the checks.
    spot.SetEnabled(false);
    EXPECT_TRUE(interaction->IsCompleted());
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(citizen->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(spot.IsBusy());
    // There are no completion actions here, yet the rest begins. An interrupted cutscene differs
    // in this from one that plays to its end, which leaves such a spot free.
    EXPECT_NEAR(spot.LockTime(), Engine::Time::GameTime() + COOLDOWN, 0.01f);
}

TEST_F(UnitTimelineInteractionPointTest, ASpotOnAPropStopsAtItsJointBreakAndWorksAgainOnceEnabledAnew) {
    auto& spot = MakeSpot<DynamicObjectTimelineInteractionPoint>(R"({"timeline": 1})");
    const auto interaction = spot.StartInteraction(*citizen);
    Seconds(0.5f);
    spot.OnJointBreak(500.0f);
    EXPECT_TRUE(interaction->IsCompleted());
    EXPECT_FALSE(director->IsPlaying());
    // Time alone does not bring the spot back after a joint break; switching its object off and on
    // does.
    Seconds(1.0f);
    EXPECT_FALSE(spot.CanInteract(*citizen));
    spot.GetObject().SetActive(false);
    spot.GetObject().SetActive(true);
    EXPECT_TRUE(spot.CanInteract(*citizen));
}

}  // namespace
}  // namespace Testing
