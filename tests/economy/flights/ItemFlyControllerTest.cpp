/*
 * Runs item flights through the controller as the frame loop drives them, instead of calling the
 * configs by hand. A flight is started with SpawnFly, MoveFly or PickFly, then Step advances the
 * world, and the tests read the controller's flight lists to see the factor rise and the entry
 * vanish on landing. Since a landed entry is gone, a test takes the item's pointer while the
 * flight is still listed. The last fixture repeats this with the shipped templates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FlightTestWorld.h"
#include "economy/flights/ItemFlyController.h"
#include "platform/core/Find.h"
#include "platform/core/Time.h"
#include "platform/data/Instantiate.h"
#include "platform/tween/Tweens.h"
#include "support/ShippedContentWorld.h"

namespace FlightTesting {
namespace {

using Engine::Vector3;
using MainProject::ItemFlyController;
using MainProject::ItemMoveFlyConfig;
using MainProject::ItemSpawnFlyConfig;

class ItemFlyControllerTest : public FlightTestWorld {
protected:
    void SetUp() override {
        FlightTestWorld::SetUp();
        flights = &Make("ItemFlyController").AddComponent<ItemFlyController>();
        Step();  // started
    }

    // The flight climbs from its start to (0, 2, 0) in phase one and comes down at (3, 0, 0) in
    // phase two.
    ItemSpawnFlyConfig::FlyOptions SpawnOptions(float timeScale = 1) const {
        ItemSpawnFlyConfig::FlyOptions options;
        options.VisualTemplate = coin;
        options.Offset2 = {0, 2, 0};
        options.Offset3 = {3, 0, 0};
        options.TimeScale = timeScale;
        return options;
    }

    ItemFlyController* flights = nullptr;
};

TEST_F(ItemFlyControllerTest, ASpawnFlightLastsBothPhasesAndItsItemGoesBackTheFrameItsFactorPassesTwo) {
    struct Case {
        const char* name;
        float timeScale;
        float speed;  // the scale that counts
    };
    const Case cases[] = {{"time scale 1", 1, 1}, {"time scale 0 counts as 1", 0, 1}, {"time scale 2", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flights->SpawnFly(SpawnOptions(c.timeScale));
        ASSERT_EQ(flights->SpawnFlyDatas().size(), 1u);
        Engine::SceneObject* item = flights->SpawnFlyDatas()[0].VisualTransform.Get();
        EXPECT_TRUE(Vector3::ExactlyEqual(item->GetTransform().Position(), Vector3::Zero()))
            << "placed at once";

        int phaseOneEnd = -1;
        int landed = -1;
        float lastFactor = 0;
        // The cap of 200 frames turns a flight that never ends into a failed check, since landed
        // then stays at -1.
        for (int frame = 1; frame <= 200 && landed < 0; ++frame) {
            Step();
            if (flights->SpawnFlyDatas().empty()) {
                landed = frame;
                break;
            }
            const float factor = flights->SpawnFlyDatas()[0].Factor;
            // An exact comparison works because phase one is cut off at exactly 1 and holds that
            // value for one frame; a step that ran past it would leave phaseOneEnd at -1.
            if (factor == 1.0f) {
                EXPECT_LT(lastFactor, 1.0f) << "phase two begins on the next frame";
                phaseOneEnd = frame;
                EXPECT_TRUE(Vector3::ExactlyEqual(item->GetTransform().Position(), {0, 2, 0}));
            }
            EXPECT_LE(factor, 2.0f);
            EXPECT_TRUE(item->IsActiveSelf());
            lastFactor = factor;
        }
        // Phase one lasts 0.5 s, which is 30 frames at scale 1 and 15 at scale 2. For phase two at
        // scale 2, 21 / 2 gives 10.5, so 10 and 11 frames both pass.
        EXPECT_NEAR(phaseOneEnd, 30 / c.speed, 1);
        EXPECT_NEAR(landed - phaseOneEnd, 21 / c.speed, 1);
        EXPECT_FALSE(item->IsActiveSelf());
    }
}

TEST_F(ItemFlyControllerTest, AtTimeScaleZeroEveryFrameTakesOneStillStep) {
    flights->SpawnFly(SpawnOptions());
    ItemMoveFlyConfig::FlyOptions move;
    move.VisualTemplate = coin;
    move.Offset2 = {1, 0, 0};
    flights->MoveFly(move);
    Step(3);
    const float spawnFactor = flights->SpawnFlyDatas()[0].Factor;
    const float moveFactor = flights->MoveFlyDatas()[0].Factor;

    Engine::Time::SetTimeScale(0);
    // Twenty running frames would add 20 / 60 / 0.5 = 0.67 to the spawn flight, so equal factors
    // show that the pause reached both lists.
    Step(20);
    EXPECT_EQ(flights->SpawnFlyDatas()[0].Factor, spawnFactor);
    EXPECT_EQ(flights->MoveFlyDatas()[0].Factor, moveFactor);

    Engine::Time::SetTimeScale(1);
    Step();
    EXPECT_NEAR(flights->SpawnFlyDatas()[0].Factor, spawnFactor + FRAME / 0.5f, 1e-5f);
    Step(60);
    EXPECT_TRUE(flights->SpawnFlyDatas().empty());
    EXPECT_TRUE(flights->MoveFlyDatas().empty());
}

TEST_F(ItemFlyControllerTest, AnItemLandsOnAMovingUnitAndKeepsTheLastPointOfOneThatIsGone) {
    struct Case {
        const char* name;
        bool destroyed;  // the unit goes away halfway through phase two
    };
    const ItemSpawnFlyConfig& curves = ItemSpawnFlyConfig::Default();
    for (const Case c : {Case{"moving unit", false}, Case{"unit destroyed", true}}) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& unit = Make("Unit");
        ItemSpawnFlyConfig::FlyOptions options = SpawnOptions();
        options.Transform3 = &unit;
        options.Offset3 = {0, 1, 0};
        flights->SpawnFly(options);
        Engine::SceneObject* item = flights->SpawnFlyDatas()[0].VisualTransform.Get();
        Vector3 unitAt;
        bool gone = false;
        int phaseTwoFrames = 0;
        while (!flights->SpawnFlyDatas().empty() && Engine::Time::FrameCount() < 200) {
            // The unit moves before Step, so the flight must aim at this frame's position. In the
            // destroyed case the move and the Destroy fall in the same frame, and unitAt then
            // stays at that final point, which is where the item must still land.
            if (!gone) {
                unitAt += {0.05f, 0, 0.02f};
                unit.GetTransform().SetPosition(unitAt);
                if (c.destroyed && flights->SpawnFlyDatas()[0].Factor > 1.5f) {
                    Engine::SceneObject::Destroy(unit);
                    gone = true;
                }
            }
            Step();
            if (flights->SpawnFlyDatas().empty() || flights->SpawnFlyDatas()[0].Factor <= 1) {
                continue;
            }
            ++phaseTwoFrames;
            const float f = flights->SpawnFlyDatas()[0].Factor - 1;
            const Vector3 landing = unitAt + Vector3{0, 1, 0};
            // The path starts at the end of phase one and is scaled by the curve towards this
            // frame's landing point, so the whole line shifts with the unit; at factor 1.25 the
            // curve is read at 0.25.
            const Vector3 expected =
                Vector3{0, 2, 0} + (landing - Vector3{0, 2, 0}) * curves.move2Curve.Evaluate(f);
            EXPECT_NEAR(Vector3::Distance(item->GetTransform().Position(), expected), 0, 1e-4f);
        }
        EXPECT_TRUE(flights->SpawnFlyDatas().empty());
        // Guards against a loop that compared almost nothing; phase two lasts about 21 frames.
        EXPECT_GT(phaseTwoFrames, 15);
        if (!gone) {
            Engine::SceneObject::Destroy(unit);
            Step();
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ItemFlyControllerTest, PickingFliesTheObjectItselfWithoutItsTweens) {
    Engine::SceneObject& pileItem = Make("PileItem");
    pileItem.GetTransform().SetPosition({5, 0, 5});
    // A tween of 3 s would still be pulling the item towards (-9, 0, -9) during the flight, so
    // PickFly has to end it at once, before a frame runs.
    Engine::Tweens::Move(pileItem.GetTransform(), {-9, 0, -9}, 3);
    ItemMoveFlyConfig::FlyOptions options;
    options.Offset1 = {5, 0, 5};
    options.Offset2 = {0, 0, 0};
    flights->PickFly(pileItem.GetTransform(), options);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    ASSERT_EQ(flights->MoveFlyDatas().size(), 1u);
    Step(40);
    EXPECT_TRUE(flights->MoveFlyDatas().empty());
    EXPECT_FALSE(pileItem.IsActiveSelf()) << "given back when it lands";
}

TEST_F(ItemFlyControllerTest, ALandedItemIsTheNextOneTakenFromThePool) {
    flights->SpawnFly(SpawnOptions());
    Engine::SceneObject* first = flights->SpawnFlyDatas()[0].VisualTransform.Get();
    // Sixty frames outlast the roughly 51 of both phases, so the item is back in the pool before
    // the second flight asks for one.
    Step(60);
    ASSERT_TRUE(flights->SpawnFlyDatas().empty());
    flights->SpawnFly(SpawnOptions());
    EXPECT_EQ(flights->SpawnFlyDatas()[0].VisualTransform.Get(), first);
    EXPECT_TRUE(first->IsActiveSelf());

    ItemSpawnFlyConfig::FlyOptions none = SpawnOptions();
    none.VisualTemplate = nullptr;
    flights->SpawnFly(none);
    // The one entry is the second flight, still in the air; the call without a template added
    // nothing.
    EXPECT_EQ(flights->SpawnFlyDatas().size(), 1u);
}

class ShippedItemFlights : public Testing::ShippedLevelWorld {};

TEST_F(ShippedItemFlights, TheServiceTemplateFliesOnItsOwnAssets) {
    const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/economy/ItemFlyController");
    ASSERT_NE(source, nullptr);
    ItemFlyController* flights = Engine::Instantiate(*source).GetComponent<ItemFlyController>();
    ASSERT_NE(flights, nullptr);
    const auto* money = Engine::AssetDatabase::Load<Engine::Template>("templates/economy/MoneyVisual");
    ItemSpawnFlyConfig::FlyOptions options;
    options.VisualTemplate = money;
    options.Offset3 = {2, 0, 0};
    flights->SpawnFly(options);
    ItemMoveFlyConfig::FlyOptions move;
    move.VisualTemplate = money;
    move.Offset2 = {2, 0, 0};
    flights->MoveFly(move);
    Step(90);
    EXPECT_TRUE(flights->SpawnFlyDatas().empty());
    EXPECT_TRUE(flights->MoveFlyDatas().empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace FlightTesting
