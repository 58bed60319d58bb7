/*
 * Checks the walks and the detour search of MoveExtensions in two settings. In the first, a real
 * navigation mesh is baked from a ground box and StraightMover moves the walker along the
 * direction found in its input provider; in the second, RecordingQueries replaces the mesh with
 * scripted answers. A walk is a step sequence pushed on a stack: an update lets it set a
 * direction, and the frame after it moves the unit. Stopping distances are checked against the
 * square roots of the reach limits, give or take about one frame's stride.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "citylife/ai/movement/INavigationQueries.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/steps/StepSequence.h"
#include "frame/steps/StepSequenceStack.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/movement/BaseUnitInputProvider.h"

namespace {

using Engine::Vector3;
using MainProject::INavigationQueries;
using MainProject::MoveExtensions;
using MainProject::NavigationParams;
using MainProject::StepSequence;
using Testing::FakeUnit;

float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// Moves its object along the input direction at a fixed speed every frame: a unit's locomotion without
/// the body, so a walk's arrival can be measured exactly.
class StraightMover : public Engine::Component {
public:
    float Speed = 3.0f;  ///< world units per second of game time

    void Update() override {
        const auto* input = GetObject().GetComponent<MainProject::UnitPart::IUnitInputProvider>();
        // At 3 units per second a frame of 1/60 s moves the unit 0.05, the stride that the
        // tolerances of 3.0f / 60.0f allow for. Without a provider or a direction it stands still.
        if (const auto direction = input != nullptr ? input->CurrentMoveDirection() : std::nullopt) {
            GetTransform().Translate(*direction * (Speed * Engine::Time::DeltaTime()));
        }
    }

    template <class V>
    void VisitFields(V&) {}
};

/// A 40 x 40 ground box, top at y = 0, baked on demand, and walkers standing on it. A walk runs on its
/// own stack, one step before every frame.
class NavWalkWorld : public Testing::TestWorld {
protected:
    // The box reaches 20 units from the origin along x and z. The mesh is not baked here, so a
    // test can add obstacles before it calls Build.
    void MakeGround() {
        Engine::SceneObject& ground = Make("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
    }

    // Without input the object gets neither provider nor mover, so it cannot be steered at all and
    // Input must not be called on it.
    FakeUnit& Walker(Engine::Vector3 position, bool withInput = true) {
        Engine::SceneObject& object = Make("Walker");
        object.GetTransform().SetPosition(position);
        FakeUnit& unit = object.AddComponent<FakeUnit>();
        if (withInput) {
            object.AddComponent<MainProject::UnitPart::BaseUnitInputProvider>();
            object.AddComponent<StraightMover>();
        }
        return unit;
    }

    static MainProject::UnitPart::IUnitInputProvider& Input(FakeUnit& unit) {
        return *unit.GetObject().GetComponent<MainProject::UnitPart::IUnitInputProvider>();
    }

    /// Steps the walk, then a frame, until it ends or `limit` steps ran; answers the steps taken.
    int Run(MainProject::StepSequence walk, int limit = 1000) {
        stack.Push(std::move(walk));
        return RunOn(limit);
    }
    // Carries on with the walk already on the stack. No frame follows the step that ends the walk,
    // so position and game time stay as they were at that moment: a walk of 5 steps has moved for
    // 4 frames.
    int RunOn(int limit = 1000) {
        int steps = 0;
        while (steps < limit && !stack.IsEmpty()) {
            stack.Update();
            ++steps;
            if (!stack.IsEmpty()) {
                Step();
            }
        }
        return steps;
    }

    MainProject::StepSequenceStack stack{"AiAction Unnown yield object: {0}"};
};

/// Stands in for the mesh: answers paths from a script, in order, and samples from a rule, recording
/// every question.
class RecordingQueries : public INavigationQueries {
public:
    // Takes the place of the mesh for as long as the object lives. The destructor sets the
    // override to null and not to an earlier one, so two of these must not overlap.
    RecordingQueries() { INavigationQueries::Override(this); }
    ~RecordingQueries() override { INavigationQueries::Override(nullptr); }

    bool CalculatePath(Vector3 from, Vector3 to, Engine::NavMeshPath& path) override {
        // The question is recorded first, which makes its index the place in the script. The path
        // passed in is overwritten even when there is none to give, so a failed query empties the
        // caller's path; the detour test depends on that.
        pathQueries.push_back({from, to});
        const size_t call = pathQueries.size() - 1;
        const std::vector<Vector3> corners =
            call < paths.size() ? paths[call](from, to) : std::vector<Vector3>();
        path.Assign(corners);
        return !corners.empty();
    }
    bool SamplePosition(Vector3 point, Engine::NavMeshHit& hit, float maxDistance) override {
        samples.push_back({point, maxDistance});
        hit = Engine::NavMeshHit{};
        hit.Position = point;
        // With no rule set, every probe misses; testing sampleHits first keeps an empty function
        // from being called, which would throw. Position is filled in on a miss too, and the
        // radius is only recorded.
        hit.Hit = sampleHits && sampleHits(point);
        return hit.Hit;
    }

    struct Query {
        Vector3 a;
        Vector3 b;
    };
    struct Sample {
        Vector3 point;
        float radius;
    };
    /// The corners of the n-th path asked for (none: no path); past the script there is no path.
    std::vector<std::function<std::vector<Vector3>(Vector3, Vector3)>> paths;
    std::function<bool(Vector3)> sampleHits;
    std::vector<Query> pathQueries;
    std::vector<Sample> samples;
};

using MoveByNavigation = NavWalkWorld;

TEST_F(MoveByNavigation, StopsWithinTheSquaredReachOfTheGoal) {
    // stopsWithin is the root of the reach limit, since the limit is compared with a squared
    // distance: 0.85 squared is 0.7225, above 0.66, so that walker sets off and stops at about
    // 0.81. In the first case, which never moves, it is the starting distance with a small margin.
    const struct {
        const char* name;
        Vector3 target;
        std::optional<NavigationParams> params;
        float stopsWithin;
        bool moves;
    } cases[] = {
        // 0.7^2 = 0.49 <= 0.66: arrived before the first step.
        {"0.7 away, default reach", {0.7f, 0, 0}, std::nullopt, 0.7f + 1e-3f, false},
        {"0.85 away, default reach", {0.85f, 0, 0}, std::nullopt, std::sqrt(0.66f), true},
        {"across the ground, melee reach",
         {0, 0, 12},
         MoveExtensions::MeleeAttackParams,
         std::sqrt(1.5f),
         true},
        // The mesh ends an agent radius inside the ground's edge at x = 20: the goal is snapped onto it.
        {"past the edge, snapped accurately",
         {20, 0, 0},
         MoveExtensions::AccuracyWithSample,
         std::sqrt(0.15f),
         true},
    };
    MakeGround();
    ASSERT_TRUE(Engine::NavMesh::Build());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The start hangs on the first letter of the name: a case beginning with p starts at x =
        // 15, near the edge, the others at the origin. Renaming a case can thus move its start.
        const Vector3 start = c.name[0] == 'p' ? Vector3(15, 0, 0) : Vector3(0, 0, 0);
        FakeUnit& unit = Walker(start);
        Run(MoveExtensions::MoveByNavigation(&unit, c.target, c.params));

        Engine::NavMeshHit snap;
        const Vector3 goal =
            c.params && c.params->TargetSampleDistance &&
                    Engine::NavMesh::SamplePosition(c.target, snap, *c.params->TargetSampleDistance)
                ? snap.Position
                : c.target;
        const Vector3 end = unit.GetTransform().Position();
        EXPECT_LE(HorizontalDistance(end, goal), c.stopsWithin + 0.02f);
        if (c.params && c.params->TargetSampleDistance) {
            EXPECT_LT(goal.x, 19.8f) << "snapped onto the mesh";
        }
        if (c.moves) {
            // One frame's stride short of the limit at most: it stopped as soon as it arrived.
            EXPECT_GE(HorizontalDistance(end, goal), c.stopsWithin - 3.0f / 60.0f - 0.02f);
        } else {
            EXPECT_EQ(end, start);
        }
        EXPECT_FALSE(Input(unit).CurrentMoveDirection().has_value());
        Engine::SceneObject::Destroy(unit.GetObject());
    }
}

// A path's corners taken in turn: each is passed within its reach before the walk heads for the next,
// corners already within reach are passed in the same step, and the walk stops at the last.
TEST_F(MoveByNavigation, FollowsEveryCornerInTurnAndStopsAtTheLast) {
    // The parameters hold squared distances. In the last case the two middle corners lie only 0.36
    // apart, the root of 0.3 squared plus 0.2 squared.
    const float cornerReach = std::sqrt(MoveExtensions::DefaultNavigationParams.CornerReachDistance);
    const float goalReach = std::sqrt(MoveExtensions::DefaultNavigationParams.ReachDistance);
    const struct {
        const char* name;
        std::vector<Vector3> corners;
    } cases[] = {
        {"straight to the goal", {{0, 0, 0}, {0, 0, 4}}},
        {"round a corner", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}},
        {"a zigzag", {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}, {0, 0, 3}, {0, 0, 6}}},
        {"two corners within reach of each other", {{0, 0, 0}, {3, 0, 0}, {3.3f, 0, 0.2f}, {3.3f, 0, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingQueries queries;
        queries.paths = {[&c](Vector3, Vector3) { return c.corners; }};
        FakeUnit& unit = Walker({0, 0, 0});
        std::vector<float> nearest(c.corners.size(), 1e9f);
        stack.Push(MoveExtensions::MoveByNavigation(&unit, c.corners.back()));
        for (int steps = 0; steps < 1000 && !stack.IsEmpty(); ++steps) {
            stack.Update();
            for (size_t i = 0; i < c.corners.size(); ++i) {
                // Measured after each walk step and before the frame, so these are the positions
                // at which the walk itself judged its corners.
                nearest[i] =
                    std::min(nearest[i], HorizontalDistance(unit.GetTransform().Position(), c.corners[i]));
            }
            Step();
        }
        ASSERT_TRUE(stack.IsEmpty()) << "the walk ended";
        // The first corner is the start and the last is checked below against the goal reach, so
        // only those in between count; a path of two has none.
        for (size_t i = 1; i + 1 < c.corners.size(); ++i) {
            EXPECT_LE(nearest[i], cornerReach + 3.0f / 60.0f) << "corner " << i;
        }
        const float left = HorizontalDistance(unit.GetTransform().Position(), c.corners.back());
        EXPECT_LE(left, goalReach);
        EXPECT_GE(left, goalReach - 3.0f / 60.0f - 0.02f) << "stopped as soon as it arrived";
        Engine::SceneObject::Destroy(unit.GetObject());
        Step();
    }
}

TEST_F(MoveByNavigation, TimeLimitCountsGameTimeAndLeavesTheUnitGoing) {
    MakeGround();
    ASSERT_TRUE(Engine::NavMesh::Build());
    FakeUnit& unit = Walker({0, 0, -10});
    // The goal is 20 units off, more than 6 s at this speed, so only the limit of 0.3 s can end
    // the walk.
    stack.Push(MoveExtensions::MoveByNavigation(&unit, {0, 0, 10}, nullptr, std::nullopt, 0.3f));

    Engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(RunOn(120), 120) << "a paused game does not use up the limit";
    Engine::Time::SetTimeScale(1.0f);

    const float began = Engine::Time::GameTime();
    RunOn();
    // The limit can only be noticed at a step, hence a tolerance of one and a half frames.
    EXPECT_NEAR(Engine::Time::GameTime() - began, 0.3f, 1.5f / 60.0f);
    ASSERT_TRUE(Input(unit).CurrentMoveDirection().has_value()) << "the unit keeps its last direction";
    EXPECT_EQ(*Input(unit).CurrentMoveDirection(), Vector3(0, 0, 1));
}

TEST_F(MoveByNavigation, EndsAtOnceWithoutAUnitAnInputOrAPath) {
    MakeGround();
    Engine::SceneObject& house = Make("House");
    house.GetTransform().SetPosition({10, 2, 10});
    house.AddComponent<Engine::BoxCollider>().Size = {4, 4, 4};
    ASSERT_TRUE(Engine::NavMesh::Build());
    const Vector3 kept{1, 0, 0};
    // A direction of kept means that the walk left the provider alone, nullopt that it cleared it.
    // z = 60 lies far outside the ground, which ends at 20, and the house covers x and z from 8 to
    // 12 around its target.
    const struct {
        const char* name;
        bool unit;
        bool input;
        Vector3 target;
        bool timed;  // the walk with a callback and a limit keeps the direction it found
        std::optional<Vector3> direction;
    } cases[] = {
        {"no unit", false, true, {5, 0, 0}, false, kept},
        {"no input provider", true, false, {5, 0, 0}, false, kept},
        {"no path, plain walk", true, true, {0, 0, 60}, false, std::nullopt},
        {"no path, timed walk", true, true, {0, 0, 60}, true, kept},
        {"into a house", true, true, {10, 0, 10}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUnit& unit = Walker({0, 0, 0}, c.input);
        FakeUnit& other = Walker({3, 0, 3});
        // If the walker has no provider, a bystander's is watched instead, to show that the walk
        // does not write to another unit's.
        auto* input = c.input ? &Input(unit) : &Input(other);
        input->SetCurrentMoveDirection(kept);
        FakeUnit* walker = c.unit ? &unit : nullptr;
        StepSequence walk =
            c.timed ? MoveExtensions::MoveByNavigation(walker, c.target, nullptr, std::nullopt, -1)
                    : MoveExtensions::MoveByNavigation(walker, c.target, MoveExtensions::WithSample);
        EXPECT_EQ(Run(std::move(walk)), 1);
        EXPECT_EQ(input->CurrentMoveDirection(), c.direction);
        Engine::SceneObject::Destroy(unit.GetObject());
        Engine::SceneObject::Destroy(other.GetObject());
        Step();
    }
}

TEST_F(MoveByNavigation, CallbackStopsTheWalkAndClearsTheDirection) {
    MakeGround();
    ASSERT_TRUE(Engine::NavMesh::Build());
    FakeUnit& unit = Walker({0, 0, 0});
    int asked = 0;
    const int steps = Run(MoveExtensions::MoveByNavigation(
        &unit, {0, 0, 10}, [&asked] { return ++asked == 5; }, MoveExtensions::WithSample, -1));
    // The fifth ask ends the walk before a fifth frame, so the unit went 4 strides of 0.05, 0.2 in
    // all. Unlike the time limit, the callback clears the direction.
    EXPECT_EQ(steps, 5);
    EXPECT_FALSE(Input(unit).CurrentMoveDirection().has_value());
    EXPECT_NEAR(unit.GetTransform().Position().z, 4 * 3.0f / 60.0f, 1e-3f);
}

TEST_F(MoveByNavigation, UnitDestroyedMidWalkEndsItAtTheNextStep) {
    MakeGround();
    ASSERT_TRUE(Engine::NavMesh::Build());
    FakeUnit& unit = Walker({0, 0, 0});
    stack.Push(MoveExtensions::MoveByNavigation(&unit, {0, 0, 10}));
    RunOn(3);
    Engine::SceneObject::Destroy(unit.GetObject());
    // Lets the destruction take effect with the walk still on the stack; unit must not be used
    // after this.
    Step();
    EXPECT_EQ(RunOn(), 1);
}

using MoveByNavigationAroundTarget = NavWalkWorld;

TEST_F(MoveByNavigationAroundTarget, TurnsAsideToTheSideTheProbeFinds) {
    // The detour point lies 7 units off at 45 degrees to the heading: 7 / 1.414 = 4.95 along each
    // axis.
    const float diagonal = 7.0f / std::sqrt(2.0f);
    const struct {
        const char* name;
        Vector3 avoided;
        Vector3 turn;
    } cases[] = {
        // 4 units toward it lies on the ground: to the right (+x while heading +z).
        {"probe on the mesh", {0, 0, 10}, {diagonal, 0, diagonal}},
        // Raised (22 degrees up): 4 units toward it is 1.5 above the ground, beyond the probe radius.
        {"probe off the mesh", {0, 4, 10}, {-diagonal, 0, diagonal}},
    };
    MakeGround();
    ASSERT_TRUE(Engine::NavMesh::Build());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUnit& unit = Walker({0, 0, 0});
        Engine::SceneObject& avoided = Make("Avoided");
        avoided.GetTransform().SetPosition(c.avoided);
        stack.Push(MoveExtensions::MoveByNavigationAroundTarget(&unit, {0, 0, 15}, nullptr,
                                                                avoided.GetTransform(), false));
        // One step by hand, before any frame moves the unit, so the direction can be compared
        // exactly. The frame after these checks keeps the rhythm of one frame per step, as RunOn
        // begins with a step.
        stack.Update();
        ASSERT_TRUE(Input(unit).CurrentMoveDirection().has_value());
        EXPECT_EQ(*Input(unit).CurrentMoveDirection(), c.turn.Normalized());

        Step();
        RunOn();
        // The walk now leads to the detour point and ends within its reach of 1.
        EXPECT_LE(HorizontalDistance(unit.GetTransform().Position(), c.turn), 1.0f + 0.02f);
        EXPECT_FALSE(Input(unit).CurrentMoveDirection().has_value());
        Engine::SceneObject::Destroy(unit.GetObject());
        Engine::SceneObject::Destroy(avoided);
        Step();
    }
}

TEST_F(MoveByNavigationAroundTarget, ArrivesWithinOneUnitOrAccuratelyWhenAsked) {
    const struct {
        const char* name;
        bool accurate;
        float stopsWithin;  // the square root of the reach limit at the goal
    } cases[] = {
        {"reach 1", false, 1.0f},
        {"accurate, reach 0.1", true, std::sqrt(0.1f)},
    };
    MakeGround();
    ASSERT_TRUE(Engine::NavMesh::Build());
    const Vector3 goal{0, 0, 8};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUnit& unit = Walker({0, 0, 0});
        Engine::SceneObject& behind = Make("Behind");
        // Behind the walker as it heads for +z, so no detour is due and the walk goes to the goal
        // itself.
        behind.GetTransform().SetPosition({0, 0, -5});
        Run(MoveExtensions::MoveByNavigationAroundTarget(&unit, goal, nullptr, behind.GetTransform(),
                                                         c.accurate));

        const float distance = HorizontalDistance(unit.GetTransform().Position(), goal);
        EXPECT_LE(distance, c.stopsWithin + 0.02f);
        EXPECT_GE(distance, c.stopsWithin - 3.0f / 60.0f - 0.02f);
        Engine::SceneObject::Destroy(unit.GetObject());
        Engine::SceneObject::Destroy(behind);
        Step();
    }
}

using DetourOnStandIn = NavWalkWorld;

TEST_F(DetourOnStandIn, FailedQueryIntoTheSharedPathEndsTheWalkAsIfPastItsLastCorner) {
    RecordingQueries queries;
    const Vector3 ahead{0, 0, 20};
    auto straightAhead = [ahead](Vector3 from, Vector3) { return std::vector<Vector3>{from, ahead}; };
    queries.paths = {
        straightAhead,  // the walk's path, through the avoided object
        straightAhead,  // the first detour, found: from now on the walk's path is the spare one
        [](Vector3, Vector3) { return std::vector<Vector3>(); },  // the second detour, into that same path
    };
    FakeUnit& unit = Walker({0, 0, 0});
    // Standing still keeps the avoided object 5 units ahead, so a detour is sought again in the
    // next step.
    unit.GetObject().GetComponent<StraightMover>()->Speed = 0.0f;
    Engine::SceneObject& avoided = Make("Avoided");
    avoided.GetTransform().SetPosition({0, 0, 5});

    const int steps = Run(
        MoveExtensions::MoveByNavigationAroundTarget(&unit, ahead, nullptr, avoided.GetTransform(), false));
    EXPECT_EQ(steps, 2) << "the walk ends in the step whose detour query failed";
    EXPECT_EQ(queries.pathQueries.size(), 3u);
    EXPECT_FALSE(Input(unit).CurrentMoveDirection().has_value());
    // The two steps are one frame apart, 1/60 s, so the second detour goes by the first probe's
    // answer, a miss because no rule is set.
    EXPECT_EQ(queries.samples.size(), 1u) << "the side is probed at most every 0.5 s";
}

TEST_F(DetourOnStandIn, FindPathRecursevellyProbesAheadThenRightThenLeftFartherEachRound) {
    // A start away from the origin shows that the probes are laid out around it: with a range of 2
    // the rounds reach 2, 4 and 6 units, so the last three are z = 16, x = 16 and x = 4.
    const Vector3 from{10, 0, 10};
    const Vector3 north{0, 0, 1};
    const float range = 2.0f;
    // The rounds at 1, 2 and 3 times the range: ahead, right (+x, seen from above), left.
    const std::vector<Vector3> order = {{10, 0, 12}, {12, 0, 10}, {8, 0, 10},  {10, 0, 14}, {14, 0, 10},
                                        {6, 0, 10},  {10, 0, 16}, {16, 0, 10}, {4, 0, 10}};
    const struct {
        const char* name;
        int answeredAt;  // the probe the mesh answers, -1 for none
        // Probes made up to and including the answered one, so answeredAt + 1: index 5 is left in
        // round two, the sixth probe. With no answer all 3 rounds of 3 are made.
        size_t probes;
    } cases[] = {
        {"nothing found", -1, 9},
        {"ahead at once", 0, 1},
        {"left in the second round", 5, 6},
        {"the very last probe", 8, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingQueries queries;
        queries.sampleHits = [&](Vector3 point) {
            return c.answeredAt >= 0 && point == order[static_cast<size_t>(c.answeredAt)];
        };
        const std::optional<Vector3> found =
            MoveExtensions::FindPathRecursevelly(from, north, range, 0.75f, 3);

        // Must stop the test on a mismatch, as the loop below indexes the samples by the expected
        // count.
        ASSERT_EQ(queries.samples.size(), c.probes);
        for (size_t i = 0; i < c.probes; ++i) {
            EXPECT_EQ(queries.samples[i].point, order[i]) << "probe " << i;
            EXPECT_EQ(queries.samples[i].radius, 0.75f);
        }
        EXPECT_EQ(found.has_value(), c.answeredAt >= 0);
        if (found) {
            EXPECT_EQ(*found, order[static_cast<size_t>(c.answeredAt)]);
        }
    }
}

}  // namespace
