/*
 * Checks the scores that concrete estimations give their owner. The fixture puts the owner unit at
 * the origin of a level with a tag registry; a test sets other units, points or spots at known
 * distances and compares Evaluate with the value the curve has there. Evaluate makes a fresh
 * estimation for one reading, while the tests about stuck cars and teams keep one estimation and
 * evaluate it repeatedly. The level context and the game config are globals, so the fixture clears
 * both after a test.
 */
#include <gmock/gmock.h>

#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "citylife/ai/AiFakes.h"
#include "citylife/ai/CarStuckEstimation.h"
#include "citylife/ai/DistanceToHideZoneEstimation.h"
#include "citylife/ai/DistanceToInteractionPointEstimation.h"
#include "citylife/ai/DistanceToObjectKeys.h"
#include "citylife/ai/DistanceToUserEstimation.h"
#include "citylife/ai/DistanceToWantedEstimation.h"
#include "citylife/ai/Estimation.h"
#include "citylife/ai/EstimationTeam.h"
#include "citylife/ai/FearOfKillerEstimation.h"
#include "citylife/ai/ObjectKeyEstimation.h"
#include "citylife/ai/UnitStatEstimation.h"
#include "citylife/cars/CarObject.h"
#include "citylife/citizens/UnitInteractionPoint.h"
#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "platform/core/Transform.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/control/UserUnitController.h"
#include "units/stats/IUnitStats.h"

namespace {

using MainProject::Estimation;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::ObjectTag;
using MainProject::UnitPart::IUnitStats;
using Testing::FakeStats;

/// A bare unit that may sit in a car and carry stats.
class TestUnit : public Testing::FakeUnit {
public:
    const MainProject::TeamConfig* Team() const override { return team; }
    void SetTeam(const MainProject::TeamConfig* value) override { team = value; }
    MainProject::CarObject* CurrentCar() const override { return car; }
    IUnitStats* Stats() const override { return stats; }

    MainProject::CarObject* car = nullptr;
    IUnitStats* stats = nullptr;
    const MainProject::TeamConfig* team = nullptr;
};

/// A point that lets a unit in while `open`.
class TestPoint : public MainProject::UnitInteractionPoint {
public:
    bool CanInteract(const MainProject::UnitPart::IUnit&) const override { return open; }
    std::shared_ptr<MainProject::InteractionBase> StartInteraction(MainProject::UnitPart::IUnit&) override {
        return nullptr;
    }
    void StopCurrentInteraction() override {}
    bool open = true;
};

/// A level with a tag registry; the brain's owner is a unit at the origin.
class EstimationTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The context has to exist before a unit gets a tag, because Unit registers it through the
        // context's Container.
        InGameContext::Current = std::make_unique<InGameContext>();
        owner = &Unit("Owner", {0, 0, 0});
    }
    void TearDown() override {
        InGameContext::Current.reset();
        // Cleared but not deleted: the test that creates a game config also owns it.
        Game::GameConfig = nullptr;
        TestWorld::TearDown();
    }

    TestUnit& Unit(const std::string& name, Engine::Vector3 at, const ObjectTag* tag = nullptr) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(at);
        TestUnit& unit = object.AddComponent<TestUnit>();
        if (tag != nullptr) {
            InGameContext::Current->Container->AddTag(&unit, tag);
        }
        return unit;
    }

    // The config must be complete before the call, since the estimation is created from it here
    // and dropped at the end. An unset score fails the expectation; the -1 only avoids reading an
    // empty optional, and a curve may return -1 as well.
    float Evaluate(const MainProject::EstimationConfig& config) {
        std::unique_ptr<Estimation> estimation = config.CreateInstance(*owner);
        estimation->EvaluateScore();
        EXPECT_TRUE(estimation->Score.has_value());
        return estimation->Score.value_or(-1.0f);
    }

    TestUnit* owner = nullptr;
    ObjectTag tag;
};

// The distance is looked up on the curve first and the result is then limited to 0..1: the curve
// from 3 to -1 gives 3 at 0 m and -1 at 20 m, scored as 1 and 0. Past its last key a curve keeps
// its last value, so 35 m scores like 20 m.
TEST_F(EstimationTest, DistanceCurvesGoFromOneNearToZeroFarAndAreClamped) {
    struct Case {
        const char* name;
        float distance;
        Engine::AnimationCurve curve;
        float expected;
    };
    const Case cases[] = {
        {"at the unit", 0, Engine::AnimationCurve::EaseInOut(0, 1, 20, 0), 1.0f},
        {"halfway", 10, Engine::AnimationCurve::EaseInOut(0, 1, 20, 0), 0.5f},
        {"at the end", 20, Engine::AnimationCurve::EaseInOut(0, 1, 20, 0), 0.0f},
        {"beyond", 35, Engine::AnimationCurve::EaseInOut(0, 1, 20, 0), 0.0f},
        {"above 1 is clamped", 0, Engine::AnimationCurve::EaseInOut(0, 3, 20, -1), 1.0f},
        {"below 0 is clamped", 20, Engine::AnimationCurve::EaseInOut(0, 3, 20, -1), 0.0f},
    };
    TestUnit& other = Unit("Other", {}, &tag);
    MainProject::DistanceToObjectTagsEstimationConfig byTag;
    byTag.EstimationTags = {&tag};
    MainProject::DistanceToUserEstimationConfig byPlayer;
    InGameContext::Current->UserUnitController->SetTarget(other.CurrentUnitProxy());
    for (const Case& c : cases) {
        other.GetTransform().SetPosition({0, 0, c.distance});
        byTag.DistanceCurve = c.curve;
        byPlayer.DistanceCurve = c.curve;
        EXPECT_NEAR(Evaluate(byTag), c.expected, 1e-5f) << c.name;
        EXPECT_NEAR(Evaluate(byPlayer), c.expected, 1e-5f) << c.name << ", to the player";
    }
    byTag.EstimationTags.clear();
    EXPECT_EQ(Evaluate(byTag), 0.0f) << "no tags";
    other.available = false;
    EXPECT_EQ(Evaluate(byPlayer), 0.0f) << "no available player unit";
}

TEST_F(EstimationTest, ADriverIsIgnoredByTagButMeasuredAtItsCarWhenWanted) {
    Game::GameConfig = new GameConfig();
    // The global only points at the config; this unique_ptr frees it when the test returns. The
    // last line sets the global back to null before that happens.
    std::unique_ptr<const GameConfig> config(Game::GameConfig);
    // Game::GameConfig points to const, so the tag is set through a cast. The object itself was
    // created non-const, which makes the write valid.
    const_cast<GameConfig*>(Game::GameConfig)->WantedTag = &tag;
    Engine::SceneObject& carObject = Make("Car");
    carObject.GetTransform().SetPosition({0, 0, 10});
    TestUnit& driver = Unit("Driver", {0, 0, 2}, &tag);
    driver.car = &carObject.AddComponent<MainProject::CarObject>();
    driver.available = false;

    MainProject::DistanceToObjectTagsEstimationConfig byTag;
    byTag.EstimationTags = {&tag};
    EXPECT_EQ(Evaluate(byTag), 0.0f);
    // The car at 10 m gives 0.5 on the default curve; measured at the unit itself the distance
    // would be 2 m.
    EXPECT_NEAR(Evaluate(MainProject::DistanceToWantedEstimationConfig()), 0.5f, 1e-5f);
    Game::GameConfig = nullptr;
}

// An unknown mode scores a plain 0 and not FalseScore, which is 0.2 here. With UserUnit and no
// player the answer is FalseScore, even while another unit holds the tag.
TEST_F(EstimationTest, ATagCheckAnswersByModeWithTheTrueOrFalseScore) {
    using Mode = MainProject::ObjectTagEstimationConfig::Mode;
    struct Case {
        const char* name;
        Mode mode;
        bool ownerHolds;
        bool otherHolds;
        bool player;
        float expected;
    };
    const Case cases[] = {
        {"anything holds it", Mode::AnyObjectInScene, false, true, false, 0.8f},
        {"nothing holds it", Mode::AnyObjectInScene, false, false, false, 0.2f},
        {"the owner holds it", Mode::BrainOwner, true, false, false, 0.8f},
        {"another holds it", Mode::BrainOwner, false, true, false, 0.2f},
        {"the player holds it", Mode::UserUnit, false, true, true, 0.8f},
        {"no player unit", Mode::UserUnit, false, true, false, 0.2f},
        {"an unknown mode", static_cast<Mode>(5), true, true, true, 0.0f},
    };
    TestUnit& other = Unit("Other", {});
    MainProject::InGameContainer& registry = *InGameContext::Current->Container;
    for (const Case& c : cases) {
        // Both holders are cleared first, so a case starts without tags. On the first pass neither
        // holds one, so the removal has to accept that.
        registry.RemoveTag(owner, &tag);
        registry.RemoveTag(&other, &tag);
        if (c.ownerHolds) {
            registry.AddTag(owner, &tag);
        }
        if (c.otherHolds) {
            registry.AddTag(&other, &tag);
        }
        // A default proxy stands for no player. The target is set in every case, as the controller
        // would otherwise keep the one from the case before.
        InGameContext::Current->UserUnitController->SetTarget(
            c.player ? other.CurrentUnitProxy() : MainProject::UnitPart::UnitIdProxy());
        MainProject::ObjectTagEstimationConfig config;
        config.CheckMode = c.mode;
        config.Tag = &tag;
        config.TrueScore = 0.8f;
        config.FalseScore = 0.2f;
        EXPECT_FLOAT_EQ(Evaluate(config), c.expected) << c.name;
    }
}

TEST_F(EstimationTest, AStuckCarIsNoticedAtItsChecksAndReverseCountsAsStuck) {
    Testing::FakeCar& car = Make("Car").AddComponent<Testing::FakeCar>();
    MainProject::CarStuckEstimationConfig config;
    ASSERT_TRUE(config.IsValidFor(car));
    ASSERT_FALSE(config.IsValidFor(*owner));
    // One estimation is kept across the checks, because being stuck shows only over time; a fresh
    // one from Evaluate would start from nothing.
    std::unique_ptr<Estimation> stuck = config.CreateInstance(car);
    struct Check {
        float after;  // seconds since creation
        float moveBy;
        MainProject::TransmissionState gear;
        float expected;
    };
    using Gear = MainProject::TransmissionState;
    // The car stands still from 0 s, yet scores 1 only from 2 s, and the move by 1 at 3 s brings
    // it back to 0. Reverse is set at 3.25 s but shows at 3.5 s, because the score is renewed at
    // the estimation's own checks and kept between them.
    const Check checks[] = {
        {0.25f, 0, Gear::Drive, 0},   {0.5f, 0, Gear::Drive, 0},    {1.0f, 0, Gear::Drive, 0},
        {1.5f, 0, Gear::Drive, 0},    {2.0f, 0, Gear::Drive, 1},    {2.5f, 0, Gear::Drive, 1},
        {3.0f, 1, Gear::Drive, 0},    {3.25f, 0, Gear::Reverse, 0}, {3.5f, 0, Gear::Reverse, 1},
        {3.75f, 0, Gear::Reverse, 1},
    };
    float elapsed = 0.0f;
    for (const Check& check : checks) {
        // Multiples of 0.25 are exact in a float, so the loop stops right at check.after and
        // `elapsed` does not drift from the world's clock.
        while (elapsed < check.after) {
            Step(1, 0.25);
            elapsed += 0.25f;
        }
        car.GetTransform().SetPosition(car.GetTransform().Position() + Engine::Vector3(check.moveBy, 0, 0));
        car.gear = check.gear;
        stuck->EvaluateScore();
        EXPECT_EQ(stuck->Score, check.expected) << "after " << check.after << " s";
    }
}

TEST_F(EstimationTest, AnInteractionPointScoresTheUnitsOwnPointOrTheNearestOpenOne) {
    struct Case {
        const char* name;
        std::vector<float> distances;  // in registry order
        std::vector<bool> open;
        int ownPoint;            // the point the owner occupies, -1 for none
        int takenByOther;        // a point another unit occupies, -1 for none
        float expectedDistance;  // -1 for a score of 0
    };
    // Registry order matters once the owner occupies a point. With {8, 4} and its own point first,
    // the 8 counts although the free point at 4 is nearer. With {4, 8} and its own point second,
    // the free 4 was already found and the farther own point does not replace it.
    const Case cases[] = {
        {"the nearest open point", {15, 10, 12}, {true, true, true}, -1, -1, 10},
        {"a closed point is passed over", {15, 10, 12}, {true, false, true}, -1, -1, 12},
        {"its own farther point before a nearer free one", {8, 4}, {true, true}, 0, -1, 8},
        {"a nearer free point before its own", {4, 8}, {true, true}, 1, -1, 4},
        {"another unit's point is passed over", {4, 8}, {true, true}, -1, 0, 8},
        {"no point open", {4}, {false}, -1, -1, -1},
    };
    MainProject::DistanceToInteractionPointEstimationConfig config;
    config.TargetObjectsTag = &tag;
    // A straight line makes the expected score 1 - distance / 20, so 10 m gives 0.5 and 12 m gives
    // 0.4.
    config.DistanceCurve = Engine::AnimationCurve::Linear(0, 1, 20, 0);
    EXPECT_EQ(Evaluate(config), 0.0f) << "no tagged point";
    TestUnit& stranger = Unit("Stranger", {0, 0, 50});
    for (const Case& c : cases) {
        std::vector<TestPoint*> points;
        for (size_t i = 0; i < c.distances.size(); ++i) {
            Engine::SceneObject& object = Make("Point");
            object.GetTransform().SetPosition({c.distances[i], 0, 0});
            points.push_back(&object.AddComponent<TestPoint>());
            points.back()->open = c.open[i];
            InGameContext::Current->Container->AddTag(points.back(), &tag);
        }
        if (c.ownPoint >= 0) {
            points[c.ownPoint]->Occupants.insert(owner->CurrentUnitProxy());
        }
        if (c.takenByOther >= 0) {
            points[c.takenByOther]->Occupants.insert(stranger.CurrentUnitProxy());
        }
        const float expected = c.expectedDistance < 0 ? 0.0f : 1.0f - c.expectedDistance / 20.0f;
        EXPECT_NEAR(Evaluate(config), expected, 1e-5f) << c.name;
        // The points stay in the level after their case, so they must lose the tag or the next
        // case would find them as well.
        for (TestPoint* point : points) {
            InGameContext::Current->Container->RemoveTag(point, &tag);
        }
    }
}

TEST_F(EstimationTest, FearFollowsTheClosestRememberedKillerNotExcluded) {
    FakeStats stats;
    owner->stats = &stats;
    MainProject::DistanceToKillerEstimationConfig config;
    ObjectTag friendly;
    config.ExcludeTags = {&friendly};
    EXPECT_EQ(Evaluate(config), 0.0f) << "no killers remembered";

    TestUnit& far = Unit("Far", {0, 0, 15});
    TestUnit& excluded = Unit("Excluded", {0, 0, 1}, &friendly);
    TestUnit& gone = Unit("Gone", {0, 0, 2});
    // The handles are taken before Gone is reset, so its handle belongs to the earlier life. Of
    // the four killers, Excluded at 1 m and Gone at 2 m drop out, and Near at 10 m gives 0.5 on
    // the default curve. Far at 15 m comes first in the list, so the distance decides and not the
    // order.
    stats.killers = {far.CurrentObjectProxy(), excluded.CurrentObjectProxy(), gone.CurrentObjectProxy()};
    gone.ResetInObjectsPool();  // a new life: the remembered handle no longer answers
    TestUnit& near = Unit("Near", {0, 0, 10});
    stats.killers.push_back(near.CurrentObjectProxy());
    EXPECT_NEAR(Evaluate(config), 0.5f, 1e-5f);
    owner->stats = nullptr;
    EXPECT_EQ(Evaluate(config), 0.0f) << "no stats";
}

// Unlike the distance scores, a stat score is not limited to 0..1: the curve's ends, -1 and 3,
// come through as they are.
TEST_F(EstimationTest, AMoodScoresAlongItsCurveUnclamped) {
    FakeStats stats;
    owner->stats = &stats;
    MainProject::UnitStatEstimationConfig config;
    config.StatType = MainProject::UnitPart::UnitStatType::Fear;
    config.EstimationCurve = Engine::AnimationCurve::EaseInOut(0, -1, 100, 3);
    stats.fear = 0;
    EXPECT_FLOAT_EQ(Evaluate(config), -1.0f);
    stats.fear = 100;
    EXPECT_FLOAT_EQ(Evaluate(config), 3.0f);
    config.EstimationCurve = MainProject::UnitStatEstimationConfig().EstimationCurve;
    stats.fear = 50;
    EXPECT_NEAR(Evaluate(config), 0.5f, 1e-5f) << "the default curve";
}

TEST_F(EstimationTest, TheNearestHidingSpotCountsAndALevelWithoutSpotsScoresZero) {
    MainProject::DistanceToHideZoneEstimationConfig config;
    // The first evaluation runs before the level has any spots and must give 0 with exactly one
    // error.
    Engine::Log::ClearCapture();
    EXPECT_EQ(Evaluate(config), 0.0f);
    EXPECT_THAT(Errors(), ::testing::ElementsAre(MainProject::DistrictsManager::NO_HIDING_ZONES_ERROR));

    Engine::SceneObject& group = Make("Spots");
    Make("Spot", &group).GetTransform().SetPosition({0, 0, 4});
    Make("Spot", &group).GetTransform().SetPosition({0, 0, 2.5f});
    // Added once both spots are children of the group. The nearer spot at 2.5 m lies halfway along
    // the 5 m curve and gives 0.5; the one at 4 m would score less.
    group.AddComponent<MainProject::HideAndSeekZonesController>();
    EXPECT_NEAR(Evaluate(config), 0.5f, 1e-5f) << "the default curve reaches 0 at 5 m";
}

TEST_F(EstimationTest, ATeamCheckFollowsTheOwnersCurrentTeam) {
    // Both teams keep their default contents, so the estimation can tell them apart only by which
    // object they are.
    MainProject::TeamConfig police;
    MainProject::TeamConfig citizens;
    MainProject::EstimationTeamConfig config;
    config.Team = &police;
    EXPECT_FALSE(config.IsValidFor(Make("Bare").AddComponent<MainProject::ObjectTagRegistrarOnEnable>()));
    ASSERT_TRUE(config.IsValidFor(*owner));
    std::unique_ptr<Estimation> estimation = config.CreateInstance(*owner);
    // The team is set after the estimation was created and changed between evaluations, so it has
    // to be read at each evaluation and not remembered.
    owner->SetTeam(&police);
    estimation->EvaluateScore();
    EXPECT_EQ(estimation->Score, 1.0f);
    owner->SetTeam(&citizens);
    estimation->EvaluateScore();
    EXPECT_EQ(estimation->Score, 0.0f);
}

TEST_F(EstimationTest, AUnitEstimationOnAnOwnerWithoutAUnitSaysSoAtCreation) {
    auto& bare = Make("Bare").AddComponent<MainProject::ObjectTagRegistrarOnEnable>();
    MainProject::UnitStatEstimationConfig config;
    EXPECT_FALSE(config.IsValidFor(bare));
    Engine::Log::ClearCapture();
    // CreateInstance still returns an estimation for an owner that IsValidFor turns down. It
    // reports the error once, while being created, and can then be evaluated, scoring 0.
    std::unique_ptr<Estimation> estimation = config.CreateInstance(bare);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Unit are null on estimation unit Bare"));
    estimation->EvaluateScore();
    EXPECT_EQ(estimation->Score, 0.0f);
}

}  // namespace
