/*
 * Tests the two-phase flight config without a controller: the factor runs from 0 to 1 for the
 * climb and from 1 to 2 for the landing. Some tests set the factor and call Apply to check the
 * pose, others call UpdateDatas with a chosen time step to check how the factor moves and when
 * entries leave the list. The config and the list are fixture members, so what one case leaves
 * there reaches the next unless it is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlightTestWorld.h"
#include "economy/flights/ItemSpawnFlyConfig.h"

namespace FlightTesting {
namespace {

using Engine::Vector3;
using MainProject::ItemSpawnFlyConfig;
using FlyData = ItemSpawnFlyConfig::FlyData;

class ItemSpawnFlyConfigTest : public FlightTestWorld {
protected:
    ItemSpawnFlyConfig::FlyOptions Options() const {
        ItemSpawnFlyConfig::FlyOptions options;
        options.VisualTemplate = coin;
        options.Offset1 = {0, 0, 0};
        options.Offset2 = {0, 2, 0};
        options.Offset3 = {4, 0, 0};
        options.Rotation2 = {0, 90, 0};
        return options;
    }

    ItemSpawnFlyConfig config;  // the defaults
    std::vector<FlyData> list;
};

TEST_F(ItemSpawnFlyConfigTest, TheFactorPlacesTheItemOnTheTwoPhases) {
    struct Case {
        const char* name;
        float factor;
        Vector3 position;
        Vector3 euler;
        float scale;
    };
    // Phase two starts from the end of phase one: at 1.5 the item is midway between (0, 2, 0) and
    // (4, 0, 0), its turn stays at 90 and its scale has shrunk from 1 to 0.5. Factors below 0 or
    // above 2 are held at the nearer end.
    const Case cases[] = {
        {"before the start", -0.5f, {0, 0, 0}, {0, 0, 0}, 0},
        {"start", 0, {0, 0, 0}, {0, 0, 0}, 0},
        {"half of phase one", 0.5f, {0, 1, 0}, {0, 45, 0}, 0.5f},
        {"end of phase one", 1, {0, 2, 0}, {0, 90, 0}, 1},
        {"half of phase two", 1.5f, {2, 1, 0}, {0, 90, 0}, 0.5f},
        {"end", 2, {4, 0, 0}, {0, 90, 0}, 0},
        {"past the end", 2.5f, {4, 0, 0}, {0, 90, 0}, 0},
    };
    config.SpawnNew(list, Options());
    ASSERT_EQ(list.size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list[0].Factor = c.factor;
        config.Apply(list[0]);
        ExpectPlaced(*list[0].VisualTransform, c.position, c.euler, c.scale);
    }
}

TEST_F(ItemSpawnFlyConfigTest, EachFrameTakesOneStepAndPhaseOneStopsExactlyAtOne) {
    struct Case {
        const char* name;
        float fly1Time;
        float timeScale;
        float factor;
        float deltaTime;
        float expected;
    };
    const float phase2Step = FRAME / ItemSpawnFlyConfig::DEFAULT_FLY2_TIME;
    // A step is deltaTime times the scale over the phase's length: 1/60 over 0.5 s takes 0.2 to
    // 0.233, and scale 3 takes it to 0.3. A full second from 0.9 would reach 2.9, but the factor
    // stops at 1, so a slow frame cannot skip phase two.
    const Case cases[] = {
        {"paused frame", 0.5f, 1, 0.2f, 0, 0.2f},
        {"phase one step", 0.5f, 1, 0.2f, FRAME, 0.2f + FRAME / 0.5f},
        {"time scale 3", 0.5f, 3, 0.2f, FRAME, 0.2f + 3 * FRAME / 0.5f},
        {"time scale 0 counts as 1", 0.5f, 0, 0.2f, FRAME, 0.2f + FRAME / 0.5f},
        {"negative time scale counts as 1", 0.5f, -2, 0.2f, FRAME, 0.2f + FRAME / 0.5f},
        {"a long frame ends phase one at one", 0.5f, 1, 0.9f, 1, 1},
        {"a phase without length ends at one", 0, 1, 0, FRAME, 1},
        {"phase two begins on the next frame", 0.5f, 1, 1, FRAME, 1 + phase2Step},
        {"phase two step", 0.5f, 1, 1.5f, FRAME, 1.5f + phase2Step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        // The value stays on the shared config, so it is set anew for each case, before the flight
        // is spawned.
        config.fly1Time = c.fly1Time;
        ItemSpawnFlyConfig::FlyOptions options = Options();
        options.TimeScale = c.timeScale;
        config.SpawnNew(list, options);
        ASSERT_EQ(list.size(), 1u);
        list[0].Factor = c.factor;
        config.UpdateDatas(list, c.deltaTime);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_FLOAT_EQ(list[0].Factor, c.expected);
    }
}

TEST_F(ItemSpawnFlyConfigTest, FlightsEndingInOneFrameAreAllRemovedWhateverTheirPlaces) {
    // 'E' ends in this frame (factor just below 2), 's' stays (factor 1.5).
    for (const std::string pattern : {"EsE", "EEs", "sEE", "EEE", "EssE", "sEsE", "E"}) {
        SCOPED_TRACE(pattern);
        list.clear();
        std::vector<Engine::SceneObject*> ending;
        std::vector<Engine::SceneObject*> staying;
        for (char kind : pattern) {
            config.SpawnNew(list, Options());
            list.back().Factor = kind == 'E' ? 1.99f : 1.5f;
            (kind == 'E' ? ending : staying).push_back(list.back().VisualTransform.Get());
        }
        config.UpdateDatas(list, FRAME);
        ASSERT_EQ(list.size(), staying.size());
        for (const FlyData& data : list) {
            // Removing during the walk could skip an entry or step it twice; a skipped one would
            // still be at 1.5.
            EXPECT_FLOAT_EQ(data.Factor, 1.5f + FRAME / ItemSpawnFlyConfig::DEFAULT_FLY2_TIME)
                << "advanced once";
            // The lookup ignores order, so removal is free to rearrange the list.
            EXPECT_NE(std::find(staying.begin(), staying.end(), data.VisualTransform.Get()), staying.end());
        }
        for (Engine::SceneObject* item : ending) {
            EXPECT_FALSE(item->IsActiveSelf()) << "given back to the pool";
        }
        // These flights never land, so their items are handed back by hand before the next
        // pattern.
        for (Engine::SceneObject* item : staying) {
            Pool().Push(item);
        }
    }
}

TEST_F(ItemSpawnFlyConfigTest, NoTemplateStartsNoFlight) {
    ItemSpawnFlyConfig::FlyOptions options = Options();
    options.VisualTemplate = nullptr;
    config.SpawnNew(list, options);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace FlightTesting
