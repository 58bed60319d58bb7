/*
 * A single jet is driven without a blaster, and its numbers are checked: how far the visible
 * stretch reaches, how the spline bends and what is drawn. The stretch runs from `FactorStart` to
 * `FactorEnd`, both fractions of the spline. Switching on moves the end towards 1, and switching
 * off moves the start after it until the jet hides. Changes of state take effect in the frame
 * after the call, so expected values are worked out from counted frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBender.h"
#include "platform/render/Renderer.h"
#include "platform/render/Spline.h"
#include "units/jet/JetTestWorld.h"

namespace JetTesting {
namespace {

using Engine::Vector3;
using Shared::JetPart::Jet;

// The time one Step advances; at the default speed of 1 a factor changes by this much per frame.
constexpr float FRAME = 1.0f / 60.0f;

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using JetTest = JetTestWorld;

TEST_F(JetTest, AnActiveJetGrowsFromItsMinimumSizeToItsEnd) {
    Jet& jet = MakeJet();
    Step();
    EXPECT_EQ(jet.CurrentState(), Jet::State::None);
    EXPECT_FALSE(jet.MeshRenderer()->IsEnabled()) << "nothing shows before the first flow";

    jet.SetIsActive(true);
    struct Case {
        int frames;  // frames stepped since switching on
        float end;
        bool filled;
    };
    // The first frame only resets the end to 0.1, so frame n gives 0.1 + (n − 1) / 60. Frame 55
    // gives 0.1 + 54/60 = 1.0.
    const Case cases[] = {
        {1, 0.1f, false},                // starts over at the minimum size
        {31, 0.1f + 30 * FRAME, false},  // then grows by the frame time
        {54, 0.1f + 53 * FRAME, false},  // 0.983: not yet filled
        {55, 1.0f, true},                // past 0.99
        {120, 1.0f, true},               // held at the end
    };
    int stepped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // The table counts frames from switching on, so only the difference is stepped: 1, 30, 23,
        // 1 and 65.
        Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_EQ(jet.CurrentState(), Jet::State::GrowUp);
        EXPECT_NEAR(jet.FactorEnd(), c.end, 1e-4f);
        EXPECT_FLOAT_EQ(jet.FactorStart(), 0.0f);
        EXPECT_EQ(jet.EndIsFilled(), c.filled);
        EXPECT_TRUE(jet.MeshRenderer()->IsEnabled());
    }
}

TEST_F(JetTest, ASwitchedOffJetRunsOutAndHidesAndASwitchOnRestartsItAtTheNozzle) {
    Jet& jet = MakeJet();
    jet.SetIsActive(true);
    Step(60);
    ASSERT_FLOAT_EQ(jet.FactorEnd(), 1.0f);

    jet.SetIsActive(false);
    // Running out has no reset frame, so 53 frames give 53/60 = 0.883, still below the 0.9 at
    // which the jet stops.
    Step(53);
    EXPECT_EQ(jet.CurrentState(), Jet::State::GrowDown);
    EXPECT_NEAR(jet.FactorStart(), 53 * FRAME, 1e-4f);
    EXPECT_FLOAT_EQ(jet.FactorEnd(), 1.0f);
    EXPECT_TRUE(jet.EndIsFilled()) << "the tail still reaches the end while it runs out";
    // Two more frames make 55/60 = 0.917. The frame between lands on 0.9 almost exactly, where
    // rounding would decide the result, so it is not checked.
    Step(2);
    EXPECT_EQ(jet.CurrentState(), Jet::State::None);
    EXPECT_FLOAT_EQ(jet.FactorStart(), 0.9f) << "the start is held at 0.9";
    EXPECT_FALSE(jet.EndIsFilled());
    EXPECT_FALSE(jet.MeshRenderer()->IsEnabled());

    jet.SetIsActive(true);
    // This time the jet is switched off half grown and on again while running out. It must start
    // over at 0 and 0.1 instead of carrying on from the factors it had.
    Step(20);
    jet.SetIsActive(false);
    Step(10);
    ASSERT_EQ(jet.CurrentState(), Jet::State::GrowDown);
    jet.SetIsActive(true);
    Step();
    EXPECT_EQ(jet.CurrentState(), Jet::State::GrowUp);
    EXPECT_FLOAT_EQ(jet.FactorStart(), 0.0f);
    EXPECT_FLOAT_EQ(jet.FactorEnd(), 0.1f);
}

TEST_F(JetTest, RealWorldSpeedGrowsByUnitsPerSecondOverTheSplinesLength) {
    struct Case {
        const char* name;
        const char* fields;
        float endAfterOneSecond;
    };
    const Case cases[] = {
        {"fractions per second", R"(, "speed": 0.25)", 0.1f + 0.25f},
        {"a 10-unit spline at 5 units per second grows by half", R"(, "speed": 5, "useRealWorldSpeed": true)",
         0.1f + 0.5f},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "jet/Speed" + std::to_string(index++);
        WriteJet(path, c.fields);
        Jet& jet = MakeJet(path);
        jet.SetIsActive(true);
        // One frame for the reset and 60 for growing, so exactly one second of growth is measured.
        Step(61);
        EXPECT_NEAR(jet.FactorEnd(), c.endAfterOneSecond, 1e-3f);
    }

    // A spline shorter than 0.1 grows as if it were 0.1 long.
    WriteJet("jet/Short", R"(, "speed": 0.01, "useRealWorldSpeed": true)");
    // At 0.01 units per second, the 0.1 floor gives a gain of 0.1 and an end at 0.2. Dividing by
    // the true length of 0.05 would give 0.3.
    Jet& shortJet = MakeJet("jet/Short");
    Engine::Spline& spline = *shortJet.GetComponent<Engine::Spline>();
    // Directions are points and not offsets, so they have to move along with the nodes; handles
    // left far away would make the curve longer than 0.05.
    spline.SetNodePosition(1, {0, 0, 0.05f});
    spline.SetNodeDirection(1, {0, 0, 0.06f});
    spline.SetNodeDirection(0, {0, 0, 0.01f});
    shortJet.SetIsActive(true);
    Step(61);
    EXPECT_NEAR(shortJet.FactorEnd(), 0.1f + 0.01f / 0.1f, 1e-3f);
}

TEST_F(JetTest, TheSplineLeavesAlongTheNozzlesUpAndFallsOntoTheEnd) {
    Jet& jet = MakeJet();
    // Shifting the jet by 1 makes local and world positions differ. The nodes are local, so the
    // nozzle appears at x = −1 and the end at x = 3, while `EndPosition` below is in world space.
    jet.GetTransform().SetPosition({1, 0, 0});
    Engine::Spline& spline = *jet.GetComponent<Engine::Spline>();
    jet.SetStartPoint(&nozzle->GetTransform());
    jet.SetEndPoint(&end->GetTransform());
    Step();
    // Nozzle at the origin pointing up, end 4 units along x: the bend is 0.4 × 4.
    ExpectNear(spline.Nodes()[0].Position, {-1, 0, 0});
    ExpectNear(spline.Nodes()[0].Direction, {-1, 1.6f, 0});
    ExpectNear(spline.Nodes()[1].Position, {3, 0, 0});
    // Works out to (3.4, −1.6, 0): the handle lies below the end and slightly past it, so the
    // stream comes down onto its target.
    ExpectNear(spline.Nodes()[1].Direction,
               Vector3(3, 0, 0) - (Vector3(0, 1, 0) - Vector3(0.25f, 0, 0)) * 1.6f);
    ExpectNear(jet.EndPosition(), {4, 0, 0});

    // The version serves as a change counter: a shift of 0.0005 must not touch the spline, one of
    // about 0.01 must.
    const uint64_t version = spline.Version();
    end->GetTransform().SetPosition({4.0005f, 0, 0});
    Step();
    EXPECT_EQ(spline.Version(), version) << "a still stream leaves the spline alone";
    end->GetTransform().SetPosition({4.01f, 0, 0});
    Step();
    EXPECT_GT(spline.Version(), version);

    // Cleared, the end keeps the last shape.
    jet.SetEndPoint(nullptr);
    // Moved far off after being cleared, so a jet that still followed it would be noticed.
    end->GetTransform().SetPosition({9, 9, 9});
    Step();
    ExpectNear(jet.EndPosition(), {4.01f, 0, 0});
}

TEST_F(JetTest, TheBenderShowsTheVisibleStretchAndTheColourReachesTheOwnMaterial) {
    content.Write("jet/Water", R"({"type": "Material", "colors": {"_BaseColor": [0.2, 0.5, 1, 0.8]}})");
    WriteJet("jet/Coloured", R"(, "material": "jet/Water", "rendererSortingOrder": 3)");
    Jet& jet = MakeJet("jet/Coloured");
    // Nobody has set a colour yet, so this value comes from the material's `_BaseColor`.
    EXPECT_FLOAT_EQ(jet.Color().b, 1.0f);
    EXPECT_EQ(jet.MeshRenderer()->SortingOrder, 3);
    ASSERT_NE(jet.GetTransform().Find(Jet::GENERATED_NAME), nullptr);

    jet.SetIsActive(true);
    Step(31);
    const float length = jet.GetComponent<Engine::Spline>()->Length();
    EXPECT_FLOAT_EQ(jet.MeshBender()->IntervalStart(), 0.0f);
    // The bender works in units of length and not in fractions: at frame 31 the end factor is 0.6,
    // which on a 10-unit spline is 6.
    EXPECT_NEAR(jet.MeshBender()->IntervalEnd(), length * jet.FactorEnd(), 1e-4f);

    std::vector<Engine::Color> raised;
    jet.OnColorChange.Subscribe(this, [&raised](Engine::Color color) { raised.push_back(color); });
    jet.SetColor({0.2f, 0.5f, 1, 0.8f});
    EXPECT_TRUE(raised.empty()) << "the same colour is ignored";
    jet.SetColor(Engine::Color::Red());
    ASSERT_EQ(raised.size(), 1u);
    // The material's green was 0.5 before, so the zero shows that the new colour reached the
    // material being drawn.
    EXPECT_FLOAT_EQ(jet.MeshRenderer()->FirstMaterial()->MainColor().g, 0.0f);
    jet.OnColorChange.UnsubscribeAll(this);

    // Enabling again finds the generated child instead of making another.
    jet.SetEnabled(false);
    jet.SetEnabled(true);
    // A second child here would mean that each switching off and on leaves another mesh behind.
    EXPECT_EQ(jet.GetTransform().ChildCount(), 1);
}

}  // namespace
}  // namespace JetTesting
